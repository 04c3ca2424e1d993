#pragma once

#include "OpenFileWatch.h"
#include "VerificationStatusClass.h"

#include <videoparser/VideoParser.h>

#include <videoparser/BytesComparison.h>

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Vestiq
{
    // The check of the file given last: its parser reads and verifies the file, its watch withdraws
    // a verdict whose bytes have changed and has the same open file read anew once it stops
    // changing, and it turns the parser's statuses into the verdict shown and that verdict's record.
    // It plays nothing: it says by its signals what whoever plays the file may do with it (play the
    // accepted file, let it go, read it anew), and learns from that player only that the hashing,
    // held for the player's loading, may begin.
    //
    // Threads: GUI thread only; the parser's news arrives queued, as copies.
    class CheckSession : public QObject
    {
        Q_OBJECT

    public:
        using VerificationStatus = VerificationStatusClass::VerificationStatus;

        // Where the check of the file given last stands; a file given anew starts at Opening.
        enum class Stage
        {
            // Its first run reads its boxes.
            Opening,
            // A run accepted its boxes: they may be played.
            Accepted,
            // It has changed since it was shown: its verdict is withdrawn, and the same open file is
            // read anew once it stops changing, on the screen it is on.
            ReadingAgain,
            // The run of the new bytes accepted them: they are played anew, on the same screen.
            AcceptedAgain,
        };

        // A run hashes at the pace of the idle cores until releaseHashing, for at most `hashingHold`
        // from its first step.
        explicit CheckSession(std::chrono::milliseconds hashingHold, QObject* parent = nullptr);
        // Lets a comparison under way go: it stops at its next read.
        ~CheckSession() override;

        // Checks the file at `path` from now on, given as the bytes the system names it by, UTF-8
        // or not; the earlier file's verdict, record and run go with it. A run opens the path and
        // says why it cannot, in its record, where it names nothing or no regular file; an empty
        // path (a source that is no local file) is refused at once, not signed. The run that
        // start-up began for the same path is taken over (StartupVerification), so that the file
        // gets one verdict from one run.
        void open(const QByteArray& path);
        // The run hashes at full pace from now on: the media player has loaded the file or given up
        // on it.
        void releaseHashing();
        // The run reads nothing any more, its disk does not answer: it is let go, and the file,
        // unread, gets no verdict, as after a read error.
        void giveUpReading(std::chrono::milliseconds stalledFor);
        // Lets the run go: it delivers nothing more.
        void cancel();
        // Calls `then` once what is shown now can be written down: at once where the file's watch
        // sees every change; where it does not, once the file's bytes have been read
        // again and compared with its record's (a difference withdraws the verdict first). `then`
        // learns whether the verdict shown when it was asked still stands, false too when the
        // comparison has not finished within `wait`. Calls come back in the order they were asked.
        void confirmVerdict(std::chrono::milliseconds wait, std::function<void(bool stands)> then);
        // Something waits for confirmVerdict.
        bool confirming() const { return !m_confirmations.empty(); }
        // How often the bytes of a file whose watch does not see every change are compared
        // while its verdict is shown.
        void setComparisonInterval(std::chrono::milliseconds interval);

        // How far the current run has come through the file: it grows while the reading moves on.
        quint64 progress() const;
        Stage stage() const { return m_file.stage; }
        // The file has changed since it was opened: its runs keep the screen it is on.
        bool changedSinceOpened() const;
        // The open file that the current run reads, once it has opened it.
        const TavroParser::OpenVideoFile& file() const { return m_file.opened; }
        // The basis that the current run reads it on, taken as it opened it.
        const TavroParser::VerdictBasis& basis() const { return m_file.basis; }
        VerificationStatus verificationStatus() const { return m_verificationStatus; }
        // The record of the verdict shown, stamped with the player's version; none while there is
        // no verdict, or it was withdrawn. Complete once all the file's bytes are hashed too.
        const std::optional<TavroParser::VerificationRecord>& record() const { return m_record; }
        bool recordComplete() const { return m_recordComplete; }
        // The record shown now where it is `taken` as its run has left it since: `taken` itself, or
        // `taken` with the digest of all the file's bytes that it was still without. None where
        // another record stands, or none: a file read anew has a record of its own, even for the
        // same bytes (its check has its own time).
        std::optional<TavroParser::VerificationRecord> recordSince(const TavroParser::VerificationRecord& taken) const;

    signals:
        // A local file is read from now on; a run taken over reports what it found at once.
        void reading();
        // The run accepted the boxes of the open file: it may be played, `readingTime` after the
        // reading began.
        void fileAccepted(TavroParser::OpenVideoFile file, std::chrono::milliseconds readingTime);
        // The file gets no verdict, before it is announced: it is not signed, or not all of it could
        // be read. `playable`: its boxes were accepted and it was read whole (a clip without a
        // signature plays); else none of its pictures may be shown.
        void withoutVerdict(bool playable);
        // The file shown has changed: its verdict goes, and it is read anew once it stops changing.
        void verdictWithdrawn();
        // The file has stopped changing and is read anew: all that is shown of it comes from the
        // new bytes.
        void readingAgain();
        void verificationStatusChanged(Vestiq::VerificationStatusClass::VerificationStatus verificationStatus);
        void recordChanged();
        void recordCompleteChanged(bool complete);
        void videoDescription(TavroParser::OnvifMetaData onvifData, TavroParser::VideoData videoData);
        void videoTimeline(TavroParser::TimelineData data);
        void confirmingChanged(bool confirming);

    private slots:
        void setVerificationStatus(TavroParser::VerificationStatus status);

    private:
        // What holds for the file given last only; a new file starts from a fresh one.
        struct GivenFile
        {
            // As it was given, as the log names it.
            QString path;
            // The open file the current run reads, watched against what it reads.
            TavroParser::OpenVideoFile opened;
            // What the current run reads the open file on.
            TavroParser::VerdictBasis basis;
            Stage stage = Stage::Opening;
        };

        void watchOpenedFile(const TavroParser::OpenVideoFile& file, const TavroParser::VerdictBasis& basis);
        void acceptFile(const TavroParser::OpenVideoFile& file, std::chrono::milliseconds readingTime);
        void withdrawVerdict(OpenFileWatch::Change change);
        void verifyAgain();
        void setRecord(std::optional<TavroParser::VerificationRecord> record, bool complete);
        // A verdict with its complete record is shown on a file that only its bytes can vouch for.
        bool verdictNeedsComparison() const;
        void compareBytes();
        void compared(TavroParser::BytesComparison::Outcome outcome);
        void letComparisonGo();
        // Answers the waiters from the first up to `count` of them.
        void confirm(std::size_t count, bool stands);

        const std::chrono::milliseconds m_hashingHold;
        GivenFile m_file;
        VerificationStatus m_verificationStatus = VerificationStatusClass::Idle;
        std::optional<TavroParser::VerificationRecord> m_record;
        bool m_recordComplete = false;
        OpenFileWatch m_fileWatch;
        TavroParser::VideoParser m_parser;
        // Who waits for confirmVerdict, each with its deadline's timer.
        struct Confirmation
        {
            std::function<void(bool)> then;
            std::shared_ptr<QTimer> deadline;
        };
        std::vector<Confirmation> m_confirmations;
        // Set while a comparison runs: it lets the comparison go.
        std::shared_ptr<std::atomic<bool>> m_comparisonLetGo;
        // The waiters the running comparison answers: those that asked before it began.
        std::size_t m_comparisonAnswers = 0;
        QTimer m_comparisonTimer;
        // The comparison under way.
        QFutureWatcher<TavroParser::BytesComparison::Outcome> m_comparison;
    };
}
