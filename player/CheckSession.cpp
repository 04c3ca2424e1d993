#include "CheckSession.h"

#include "StartupVerification.h"
#include <properties/PropertyWrites.h>
#include <videoparser/FileNames.h>
#include <videoparser/OpenVideoFile.h>

#include <QCoreApplication>
#include <QDebug>

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace Vestiq
{
    namespace
    {
        // The parser's statuses 1 to 7, in order, as QML sees them.
        constexpr std::array kVerificationByParserStatus {
            VerificationStatusClass::Parsing,    VerificationStatusClass::NotSigned,
            VerificationStatusClass::InProgress, VerificationStatusClass::Idle,
            VerificationStatusClass::Verified,   VerificationStatusClass::Tampered,
            VerificationStatusClass::ReadFailed,
        };

        VerificationStatusClass::VerificationStatus shownAs(TavroParser::VerificationStatus status)
        {
            const bool known = status >= TavroParser::kParsing && status <= TavroParser::kReadFailed;
            return known ? kVerificationByParserStatus[status - 1] : VerificationStatusClass::Idle;
        }

        // A file being written to is verified again only once the writes have stopped for this
        // long: a copy that is still under way would otherwise be hashed over and over.
        constexpr std::chrono::milliseconds kQuietBeforeVerifyingAgain { 1000 };

        // How often the bytes of a file that nothing else watches are compared while its verdict
        // is shown: a write through a mapping stands unseen for at most this long.
        constexpr std::chrono::milliseconds kComparisonInterval { 60000 };

        // Why a verdict goes, after the file's name.
        const char* withdrawal(OpenFileWatch::Change change)
        {
            return change == OpenFileWatch::Change::HeldOpenForWriting
                ? "was held open for writing while it was read: it is verified again once it stops changing"
                : "was written to, cut short or opened for writing: it is verified again once it stops changing";
        }
    }

    CheckSession::CheckSession(std::chrono::milliseconds hashingHold, QObject* parent)
        : QObject(parent), m_hashingHold(hashingHold), m_fileWatch(kQuietBeforeVerifyingAgain)
    {
        connect(&m_parser, &TavroParser::VideoParser::fileOpened, this, &CheckSession::watchOpenedFile);
        connect(&m_parser, &TavroParser::VideoParser::boxTreeAccepted, this, &CheckSession::acceptFile);
        connect(&m_parser, &TavroParser::VideoParser::verificationStateChanged, this,
                &CheckSession::setVerificationStatus);
        connect(&m_parser, &TavroParser::VideoParser::videoDescription, this, &CheckSession::videoDescription);
        connect(&m_parser, &TavroParser::VideoParser::videoTimeline, this, &CheckSession::videoTimeline);
        connect(&m_parser, &TavroParser::VideoParser::verdictRecorded, this,
                [this](const TavroParser::VerificationRecord& record) { setRecord(record, false); });
        connect(&m_parser, &TavroParser::VideoParser::verificationRecorded, this,
                [this](const TavroParser::VerificationRecord& record) { setRecord(record, true); });

        connect(&m_fileWatch, &OpenFileWatch::changing, this, &CheckSession::withdrawVerdict);
        connect(&m_fileWatch, &OpenFileWatch::writerHolds, this, [this] {
            qInfo() << "The open file" << m_file.opened.path()
                    << "is held open for writing: it is verified again once it is closed";
        });
        connect(&m_fileWatch, &OpenFileWatch::settled, this, &CheckSession::verifyAgain);

        m_comparisonTimer.setInterval(kComparisonInterval);
        connect(&m_comparisonTimer, &QTimer::timeout, this, &CheckSession::compareBytes);
        // A comparison let go is no longer watched for; a new one replaces the future watched.
        connect(&m_comparison, &QFutureWatcherBase::finished, this, [this] {
            if (m_comparisonLetGo && m_comparison.future().resultCount() > 0)
                compared(m_comparison.result());
        });
    }

    CheckSession::~CheckSession()
    {
        if (m_comparisonLetGo)
            m_comparisonLetGo->store(true);
    }

    void CheckSession::open(const QByteArray& path)
    {
        letComparisonGo();
        // The earlier file's verdict goes with it: its run, replaced, reports nothing more.
        setVerificationStatus(TavroParser::kCanceled);
        m_fileWatch.watch({}, {});
        m_file = GivenFile { TavroParser::nameFromBytes(path), {}, {}, Stage::Opening };
        if (!path.isEmpty())
        {
            // First, since a run taken over reports at once what it has found, a refusal included.
            emit reading();
            // The file given on the command line has been read since start-up: that run goes on.
            if (!StartupVerification::handOverPending(m_parser, path))
                m_parser.parseEncoded(path, std::make_shared<TavroParser::HashingPace>(m_hashingHold));
        }
        else
        {
            // Only a local file can be verified, so nothing else is played either: it is refused
            // like a file whose boxes the parser refused.
            StartupVerification::handOverPending(m_parser, {});
            m_parser.cancel();
            qWarning() << "Failed to parse, path is empty";
            setVerificationStatus(TavroParser::kNotSigned);
        }
    }

    void CheckSession::releaseHashing() { m_parser.releaseHashing(); }

    void CheckSession::giveUpReading(std::chrono::milliseconds stalledFor)
    {
        qWarning() << "Failed to parse file" << m_file.path << "reason: nothing was read of it for"
                   << stalledFor.count() << "ms";
        m_parser.cancel();
        setVerificationStatus(TavroParser::kReadFailed);
    }

    void CheckSession::cancel()
    {
        letComparisonGo();
        m_parser.cancel();
    }

    void CheckSession::confirmVerdict(std::chrono::milliseconds wait, std::function<void(bool stands)> then)
    {
        if (!verdictNeedsComparison() && m_confirmations.empty())
        {
            then(true);
            return;
        }
        // Its timer may answer from its own timeout, which must not delete it.
        const std::shared_ptr<QTimer> deadline(new QTimer, [](QTimer* timer) { timer->deleteLater(); });
        deadline->setSingleShot(true);
        // The waiters before it have the same wait and expire first, so the order holds.
        connect(deadline.get(), &QTimer::timeout, this, [this, timer = deadline.get()] {
            qWarning() << "The bytes of" << m_file.opened.path()
                       << "were not compared in time: what is written now has no verdict";
            const auto waiting = std::find_if(m_confirmations.begin(), m_confirmations.end(),
                                              [timer](const Confirmation& one) { return one.deadline.get() == timer; });
            if (waiting != m_confirmations.end())
                confirm(std::size_t(waiting - m_confirmations.begin()) + 1, false);
        });
        deadline->start(wait);
        m_confirmations.push_back({ std::move(then), std::move(deadline) });
        if (m_confirmations.size() == 1)
            emit confirmingChanged(true);
        compareBytes();
    }

    void CheckSession::setComparisonInterval(std::chrono::milliseconds interval)
    {
        m_comparisonTimer.setInterval(interval);
    }

    bool CheckSession::verdictNeedsComparison() const
    {
        const bool verdict = m_verificationStatus == VerificationStatusClass::Verified
            || m_verificationStatus == VerificationStatusClass::Tampered;
        return verdict && m_fileWatch.needsComparison();
    }

    // One comparison at a time: a waiter that asks while one runs, which may have read past a
    // change made since, waits for the next.
    void CheckSession::compareBytes()
    {
        if (m_comparisonLetGo)
            return;
        if (!verdictNeedsComparison())
        {
            // A verdict withdrawn, or a file now watched otherwise, leaves nothing to compare.
            if (!m_confirmations.empty() && m_verificationStatus != VerificationStatusClass::Verified
                && m_verificationStatus != VerificationStatusClass::Tampered)
                confirm(m_confirmations.size(), false);
            else if (!m_confirmations.empty() && !m_fileWatch.needsComparison())
                confirm(m_confirmations.size(), true);
            return;
        }
        // The whole file's digest comes a moment after the verdict; the comparison waits for it.
        if (!m_recordComplete || !m_record || m_record->file.sha256.isEmpty())
            return;
        m_comparisonAnswers = m_confirmations.size();
        m_comparisonLetGo = std::make_shared<std::atomic<bool>>(false);
        qDebug() << "Comparing the bytes of" << m_file.opened.path() << "with those its verdict was reached on";
        m_comparison.setFuture(
            TavroParser::BytesComparison::start(m_file.opened, m_record->file.sha256, m_comparisonLetGo));
    }

    void CheckSession::compared(TavroParser::BytesComparison::Outcome outcome)
    {
        m_comparisonLetGo.reset();
        const std::size_t answered = std::exchange(m_comparisonAnswers, 0);
        if (outcome != TavroParser::BytesComparison::Outcome::Same)
        {
            // A read that failed vouches for nothing either: the file is read anew.
            qInfo() << "The open file" << m_file.opened.path()
                    << (outcome == TavroParser::BytesComparison::Outcome::Differs
                            ? "no longer holds the bytes its verdict was reached on, though nothing dated the change"
                            : "could not be read again to compare its bytes");
            m_fileWatch.seenElsewhere();
        }
        confirm(std::min(answered, m_confirmations.size()), outcome == TavroParser::BytesComparison::Outcome::Same);
        if (!m_confirmations.empty())
            compareBytes();
    }

    void CheckSession::letComparisonGo()
    {
        if (m_comparisonLetGo)
            m_comparisonLetGo->store(true);
        m_comparisonLetGo.reset();
        m_comparisonAnswers = 0;
        m_comparisonTimer.stop();
        confirm(m_confirmations.size(), false);
    }

    void CheckSession::confirm(std::size_t count, bool stands)
    {
        if (count == 0)
            return;
        std::vector<Confirmation> answered(std::make_move_iterator(m_confirmations.begin()),
                                           std::make_move_iterator(m_confirmations.begin() + qsizetype(count)));
        m_confirmations.erase(m_confirmations.begin(), m_confirmations.begin() + qsizetype(count));
        m_comparisonAnswers -= std::min(m_comparisonAnswers, count);
        for (Confirmation& one : answered)
        {
            one.deadline->stop();
            one.then(stands);
        }
        if (m_confirmations.empty())
            emit confirmingChanged(false);
    }

    std::optional<TavroParser::VerificationRecord> CheckSession::recordSince(
        const TavroParser::VerificationRecord& taken) const
    {
        if (!m_record)
            return std::nullopt;
        TavroParser::VerificationRecord completed = taken;
        if (completed.file.sha256.isEmpty())
            completed.file.sha256 = m_record->file.sha256;
        return completed == *m_record ? m_record : std::nullopt;
    }

    quint64 CheckSession::progress() const { return m_parser.progress(); }

    bool CheckSession::changedSinceOpened() const
    {
        return m_file.stage == Stage::ReadingAgain || m_file.stage == Stage::AcceptedAgain;
    }

    // From here on, the file is watched against what the run reads of it.
    void CheckSession::watchOpenedFile(const TavroParser::OpenVideoFile& file, const TavroParser::VerdictBasis& basis)
    {
        m_file.opened = file;
        m_file.basis = basis;
        m_fileWatch.watch(file, basis);
    }

    void CheckSession::acceptFile(const TavroParser::OpenVideoFile& file, std::chrono::milliseconds readingTime)
    {
        m_file.stage = changedSinceOpened() ? Stage::AcceptedAgain : Stage::Accepted;
        emit fileAccepted(file, readingTime);
    }

    // The verdict was of bytes that are no longer all there, or that a writer may change unseen:
    // it goes until the file has been read anew.
    void CheckSession::withdrawVerdict(OpenFileWatch::Change change)
    {
        qInfo() << "The open file" << m_file.opened.path() << withdrawal(change);
        m_file.stage = Stage::ReadingAgain;
        emit verdictWithdrawn();
        m_parser.cancel();
        setVerificationStatus(TavroParser::kInProgress);
    }

    // A new opening of the same open file.
    void CheckSession::verifyAgain()
    {
        qInfo() << "Verifying the open file" << m_file.opened.path() << "again: it has stopped changing";
        m_file.stage = Stage::ReadingAgain;
        emit readingAgain();
        m_parser.verifyAgain(m_file.opened, std::make_shared<TavroParser::HashingPace>(m_hashingHold));
    }

    void CheckSession::setVerificationStatus(TavroParser::VerificationStatus status)
    {
        // A file read anew stays on its screen, its badge at "Verifying...".
        if (status == TavroParser::kParsing && changedSinceOpened())
            return;
        // An outcome holds only for the bytes that were read: one of a file that has changed since
        // is withdrawn until the file is read anew, and so is a verdict on a file that somebody
        // held open for writing, who can change it unseen.
        const bool verdict = status == TavroParser::kVerified || status == TavroParser::kTampered;
        if (TavroParser::isFinal(status) && status != TavroParser::kCanceled && !m_fileWatch.vouches(verdict))
            return;
        // Pictures whose bytes could not all be read, or that the parser refuses when it reads
        // them anew, are not shown under any verdict.
        if (status == TavroParser::kNotSigned || status == TavroParser::kReadFailed)
        {
            const bool accepted = m_file.stage == Stage::Accepted || m_file.stage == Stage::AcceptedAgain;
            emit withoutVerdict(status == TavroParser::kNotSigned && accepted);
        }
        const VerificationStatus shown = shownAs(status);
        // A verdict's record goes before the verdict does, so that nothing reads it beside another
        // one; a new verdict's own record comes after it.
        if (shown != m_verificationStatus)
            setRecord(std::nullopt, false);
        assignChanged(this, m_verificationStatus, shown, &CheckSession::verificationStatusChanged);
    }

    void CheckSession::setRecord(std::optional<TavroParser::VerificationRecord> record, bool complete)
    {
        // A run's record follows its verdict; a verdict that was held back, because the file changed
        // or a writer held it, leaves its record unshown too.
        if (record && shownAs(record->verdict) != m_verificationStatus)
            return;
        if (record)
        {
            record->playerVersion = QCoreApplication::applicationVersion();
            record->watch = m_fileWatch.coverage();
        }
        assignChanged(this, m_record, record, &CheckSession::recordChanged);
        assignChanged(this, m_recordComplete, complete, &CheckSession::recordCompleteChanged);
        // A verdict that only its bytes vouch for has them compared while it is shown, and at once
        // for whoever waits for it.
        if (verdictNeedsComparison() && m_recordComplete)
        {
            if (!m_comparisonTimer.isActive())
                m_comparisonTimer.start();
            if (!m_confirmations.empty())
                compareBytes();
        }
        else
        {
            m_comparisonTimer.stop();
            // A verdict withdrawn takes its comparison and its waiters with it.
            if (!m_record)
                letComparisonGo();
            else if (!m_confirmations.empty() && !m_comparisonLetGo)
                compareBytes();
        }
    }
}
