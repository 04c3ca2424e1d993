#pragma once

#include <videoparser/VerificationRecord.h>
#include <videoparser/VideoParser.h>

#include <QByteArray>
#include <QList>
#include <QObject>

#include <memory>
#include <optional>
#include <vector>

namespace Vestiq
{
    // Verifies many files, `jobs` at a time, with the player's own parser and verifier, and
    // writes one result per file on standard output in the order of the files, each as soon as
    // those before it are written: a line for a person, or the whole record as one JSON object.
    // A file that cannot be read never holds up the others. A result holds only for the bytes the
    // run read, as the window's verdict does: a file that changed while it was checked, or that
    // somebody held open for writing meanwhile, gets no verdict (VerdictBasis) where the check's
    // watch could see it; what it could not see while it read the file stands in the file's line
    // and record.
    //
    // Threads: GUI (main) thread; the runs are the parsers' own.
    class BatchVerification : public QObject
    {
        Q_OBJECT

    public:
        struct Options
        {
            bool json = false;
            int jobs = 1;
            // Stamped into every record.
            QString playerVersion;
            // A line on standard error that counts the files done: only for a terminal.
            bool progress = false;
        };

        // `files` are the bytes the system names them by, UTF-8 or not.
        BatchVerification(QList<QByteArray> files, Options options, QObject* parent = nullptr);
        ~BatchVerification() override;

        void start();
        bool finished() const { return m_done == qsizetype(m_files.size()); }
        // The system's error number of the write to standard output that failed (a full disk, a
        // reader gone), which ended the check; 0 while every result was written.
        int outputError() const { return m_outputError; }
        // Every file verified: 0; any tampered: 1; else any not read: 3; else any not signed or
        // unsupported: 2. Only the files done count, and `atLeast` as if it were one of them.
        int exitCode(TavroParser::VerificationOutcome atLeast = TavroParser::VerificationOutcome::Verified) const;
        // Lets the runs still going go, writes the results of the files done that wait for an
        // earlier one, and says how far the check got.
        void interrupt();

    signals:
        // Every file is done and written, or a write to standard output failed.
        void allDone();

    private:
        void startNext(TavroParser::VideoParser& parser);
        void recorded(qsizetype index, TavroParser::VerificationRecord record);
        // Takes the verdict from a record whose bytes did not stay as the run read them.
        void keepToTheBytesRead(qsizetype index, TavroParser::VerificationRecord& record);
        // Each returns false once a write to standard output has failed.
        bool write(const TavroParser::VerificationRecord& record);
        bool writeSummary(bool interrupted);
        void stopOnOutputError();
        void showProgress() const;

        QList<QByteArray> m_files;
        Options m_options;
        std::vector<std::optional<TavroParser::VerificationRecord>> m_records;
        // The file each run opened, kept open with the basis of what it reads until its record is in.
        struct Opened
        {
            TavroParser::OpenVideoFile file;
            TavroParser::VerdictBasis basis;
        };
        std::vector<std::optional<Opened>> m_opened;
        std::vector<std::unique_ptr<TavroParser::VideoParser>> m_parsers;
        qsizetype m_next = 0;
        qsizetype m_written = 0;
        qsizetype m_done = 0;
        int m_outputError = 0;
    };
}
