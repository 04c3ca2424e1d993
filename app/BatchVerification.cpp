#include "BatchVerification.h"

#include <videoparser/FileNames.h>
#include <videoparser/VerdictBasis.h>
#include <videoparser/VerdictWording.h>

#include <QJsonDocument>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace Vestiq
{
    namespace
    {
        using TavroParser::VerificationOutcome;
        using TavroParser::VerificationReason;
        using TavroParser::VerificationRecord;

        // The exit status of each outcome; the worst outcome of the files decides.
        int exitCodeOf(VerificationOutcome outcome)
        {
            switch (outcome)
            {
            case VerificationOutcome::Verified:
                return 0;
            case VerificationOutcome::Tampered:
                return 1;
            case VerificationOutcome::Unsupported:
                return 2;
            case VerificationOutcome::Unreadable:
                return 3;
            }
            return 2;
        }

        // "file: Tampered: the signature does not match the signed bytes", with the detail and
        // the bytes not read where there are some.
        QString lineOf(const VerificationRecord& record)
        {
            // Escaped, so that no name draws a line of its own or hides this one.
            const TavroParser::VerdictWording wording(record);
            QString line = TavroParser::escapedName(record.file.bytes()) + QStringLiteral(": ") + wording.word()
                + QStringLiteral(": ") + wording.reasonText();
            QStringList details;
            if (record.unreadBytes)
                details << QStringLiteral("bytes %1 to %2")
                               .arg(record.unreadBytes->offset)
                               .arg(record.unreadBytes->offset + record.unreadBytes->length);
            if (!record.detail.isEmpty())
                details << record.detail;
            // The verdict does not depend on it; a person weighing the file may.
            if (record.signer && record.signer->recordingWithinValidity == false)
                details << QStringLiteral("the recording lies outside the signer certificate's validity");
            if (!details.isEmpty())
                line += QStringLiteral(" (") + details.join(QStringLiteral(": ")) + QLatin1Char(')');
            // What the check could not see while it read the file stands beside its verdict.
            const bool verdict = wording.outcome() == VerificationOutcome::Verified
                || wording.outcome() == VerificationOutcome::Tampered;
            if (const QString unseen = wording.unseenWhileRead(); verdict && !unseen.isEmpty())
                line += QStringLiteral("; ") + unseen;
            return line;
        }

        // The system's error number of a write that failed (a full disk, a reader gone), or 0.
        int writeLine(std::FILE* stream, const QString& line)
        {
            errno = 0;
            // Whoever reads the output reads each file's line as soon as it is known.
            if (std::fputs(qUtf8Printable(line + QLatin1Char('\n')), stream) == EOF || std::fflush(stream) != 0)
                return errno != 0 ? errno : EIO;
            return 0;
        }
    }

    BatchVerification::BatchVerification(QList<QByteArray> files, Options options, QObject* parent)
        : QObject(parent), m_files(std::move(files)), m_options(std::move(options)),
          m_records(std::size_t(m_files.size())), m_opened(std::size_t(m_files.size()))
    {
        // The runs' pool serves as many files at once as are asked for.
        TavroParser::RunPool& pool = TavroParser::VideoParser::runPool();
        pool.setMaxThreadCount(std::max(pool.maxThreadCount(), m_options.jobs));
    }

    BatchVerification::~BatchVerification() = default;

    void BatchVerification::start()
    {
        showProgress();
        if (finished())
        {
            emit allDone();
            return;
        }
        const qsizetype parsers = std::min<qsizetype>(m_options.jobs, m_files.size());
        for (qsizetype i = 0; i < parsers; ++i)
        {
            m_parsers.push_back(std::make_unique<TavroParser::VideoParser>());
            startNext(*m_parsers.back());
        }
    }

    void BatchVerification::startNext(TavroParser::VideoParser& parser)
    {
        if (m_next == m_files.size())
            return;
        const qsizetype index = m_next++;
        // One record per run: the connection goes with the next file's.
        parser.disconnect(this);
        connect(&parser, &TavroParser::VideoParser::fileOpened, this,
                [this, index](const TavroParser::OpenVideoFile& file, const TavroParser::VerdictBasis& basis) {
                    m_opened[std::size_t(index)] = Opened { file, basis };
                });
        connect(&parser, &TavroParser::VideoParser::verificationRecorded, this,
                [this, index, &parser](VerificationRecord record) {
                    keepToTheBytesRead(index, record);
                    recorded(index, std::move(record));
                    startNext(parser);
                });
        parser.parseEncoded(m_files.at(index));
    }

    // Asked once the run has read all it reads of the file, the digest of all its bytes included.
    void BatchVerification::keepToTheBytesRead(qsizetype index, VerificationRecord& record)
    {
        std::optional<Opened>& opened = m_opened[std::size_t(index)];
        // What watched the file while it was read: it is let go once its verdict is out, and
        // nothing sees a change after that.
        record.watch = opened ? TavroParser::watchOfOpenFile(opened->basis.lease, opened->file.storage())
                              : VerificationRecord::Watch {};
        if (opened)
        {
            const bool verdict =
                record.outcome() == VerificationOutcome::Verified || record.outcome() == VerificationOutcome::Tampered;
            // A file that grew or shrank before its end was read says so already, with its sizes.
            const bool changeSaid = record.reason == VerificationReason::FileChanged;
            if (!changeSaid && !opened->basis.unchanged(opened->file))
            {
                record.reason = VerificationReason::FileChanged;
                record.detail = QStringLiteral("it was written to, cut short or opened for writing while it was read");
            }
            else if (!changeSaid && verdict && !opened->basis.holds(opened->file))
            {
                record.reason = VerificationReason::FileChanged;
                record.detail = QStringLiteral("it was held open for writing while it was read");
            }
            // Its lease goes with it.
            opened.reset();
        }
        if (record.reason != VerificationReason::FileChanged)
            return;
        // Bytes that changed under the check have no verdict, nor a digest of them all.
        record.verdict = TavroParser::kReadFailed;
        record.file.sha256.clear();
    }

    void BatchVerification::recorded(qsizetype index, VerificationRecord record)
    {
        if (m_outputError != 0)
            return;
        record.playerVersion = m_options.playerVersion;
        m_records[std::size_t(index)] = std::move(record);
        ++m_done;
        for (; m_written < m_files.size() && m_records[std::size_t(m_written)]; ++m_written)
            if (!write(*m_records[std::size_t(m_written)]))
                return stopOnOutputError();
        showProgress();
        if (!finished())
            return;
        if (!writeSummary(false))
            return stopOnOutputError();
        emit allDone();
    }

    void BatchVerification::stopOnOutputError()
    {
        // Results that nobody can read are not worth the disk's time.
        for (const auto& parser : m_parsers)
            parser->cancel();
        emit allDone();
    }

    void BatchVerification::interrupt()
    {
        for (const auto& parser : m_parsers)
            parser->cancel();
        for (; m_written < m_files.size() && m_outputError == 0; ++m_written)
            if (const auto& record = m_records[std::size_t(m_written)])
                write(*record);
        if (m_outputError == 0)
            writeSummary(true);
    }

    int BatchVerification::exitCode(VerificationOutcome atLeast) const
    {
        VerificationOutcome worst = atLeast;
        for (const auto& record : m_records)
            if (record)
                worst = std::max(worst, record->outcome());
        return exitCodeOf(worst);
    }

    bool BatchVerification::write(const VerificationRecord& record)
    {
        if (m_options.progress)
            std::fputs("\r\033[K", stderr);
        m_outputError =
            writeLine(stdout,
                      m_options.json ? QString::fromUtf8(QJsonDocument(record.toJson()).toJson(QJsonDocument::Compact))
                                     : lineOf(record));
        return m_outputError == 0;
    }

    bool BatchVerification::writeSummary(bool interrupted)
    {
        if (m_options.progress)
            std::fputs("\r\033[K", stderr);
        int counts[4] = {};
        for (const auto& record : m_records)
            if (record)
                ++counts[int(record->outcome())];
        const QString summary =
            QStringLiteral("%1 of %2 files checked: %3 verified, %4 tampered, %5 unreadable, %6 unsupported")
                .arg(m_done)
                .arg(m_files.size())
                .arg(counts[int(VerificationOutcome::Verified)])
                .arg(counts[int(VerificationOutcome::Tampered)])
                .arg(counts[int(VerificationOutcome::Unreadable)])
                .arg(counts[int(VerificationOutcome::Unsupported)]);
        const QString line = interrupted ? QStringLiteral("Interrupted: ") + summary : summary;
        // JSON Lines hold records only: a person reads the summary on standard error there.
        // With --json the summary is for a person on standard error, whose failure nobody could be told of.
        if (m_options.json)
            writeLine(stderr, line);
        else
            m_outputError = writeLine(stdout, line);
        return m_outputError == 0;
    }

    void BatchVerification::showProgress() const
    {
        if (!m_options.progress || finished())
            return;
        std::fprintf(stderr, "\r\033[KVerifying: %lld of %lld files done", qlonglong(m_done),
                     qlonglong(m_files.size()));
        std::fflush(stderr);
    }
}
