#pragma once

#include "HashingPace.h"
#include "OnvifMetaData.h"
#include "OpenVideoFile.h"
#include "RunPool.h"
#include "TimelineData.h"
#include "VerdictBasis.h"
#include "VerificationRecord.h"
#include "VerificationStatus.h"
#include "VideoData.h"

#include <QObject>
#include <QPromise>

#include <chrono>
#include <memory>

namespace ISOBMFF
{
    class Parser;
}

namespace TavroParser
{
    class FileDigest;

    // Processes one video file at a time on a thread pool of its own: parses it, publishes its
    // timeline and its device and video description, and has its signature verified. A run
    // reports kParsing, the open file with the basis of everything it reads of it (unless the
    // file cannot be opened), then kNotSigned, kReadFailed or the acceptance of its box tree, the
    // timeline, kInProgress, the description and one of kNotSigned, kCanceled, kReadFailed,
    // kVerified, kTampered, and then the run's record, first as the verdict left it and then with the digest of all
    // the file's bytes. Everything reaches the owner's thread in that order; nothing of a run that a newer parse or
    // cancel replaced reaches it at all. A run may be taken over by another parser, which then receives the whole run
    // as if it had started it.
    //
    // Nothing here waits for a run: a replaced run is let go and ends on its pool thread, which
    // alone owns it until then.
    class VideoParser : public QObject
    {
        Q_OBJECT

    public:
        explicit VideoParser(QObject* parent = nullptr);
        // Lets the current run go, like cancel().
        ~VideoParser() override;

        // Lets the current run go, like cancel(), and starts processing the file. The run hashes
        // the file for its verdict at once, each step of its reading and hashing at the `pace`
        // given, if any, which releaseHashing() and the run's cancel release: a pace that waits
        // for the cores that nothing else wants until a media back end has loaded the same file
        // leaves the back end the cores it wants, and the hashing those it leaves.
        // The run opens the file on its own thread and reads only that open file from then on.
        void parse(const QString& path, std::shared_ptr<HashingPace> pace = {});
        // The same for a path given as the bytes the system names the file by, which need not be
        // UTF-8: the record names the file by their text and keeps the bytes (FileNames.h).
        void parseEncoded(const QByteArray& path, std::shared_ptr<HashingPace> pace = {});
        // Lets the current run go, and reads the open file anew as it is now, as parse() does a
        // path: everything the run publishes is of the new bytes.
        void verifyAgain(const OpenVideoFile& file, std::shared_ptr<HashingPace> pace = {});
        // The current run's pace is released: its hashing goes at full pace from now on; nothing
        // when there is none.
        void releaseHashing();
        // Cancels the current run and lets it go: it ends on its own, at its next test of the
        // cancel or once a read under way returns, and delivers nothing.
        void cancel();
        // How far the current run has come through the file: a count that grows with every box
        // it reads and stands still while a read waits for the disk; 0 without a run.
        quint64 progress() const;
        // Continues the run that `starter` started, as if this parser had started it: what the
        // run delivered so far is delivered again here, at once and in its order, and the rest
        // follows. This parser's own run is cancelled first; `starter` is left without a run.
        // False, and nothing cancelled, when `starter` has no run.
        bool takeOver(VideoParser& starter);

        // The threads of every parser's runs. A run never waits for a thread: runs let go may
        // hold theirs in reads of a stalled disk for as long as it keeps them, so with every
        // thread taken the pool grows by one. The end of the application does not wait for it:
        // whoever ends the process while runs let go are still under way ends it without the
        // clean-up of static objects that such a run may still use.
        static RunPool& runPool();

    signals:
        void verificationStateChanged(TavroParser::VerificationStatus state);
        // The run opened the file and reads it from now on: all it reports holds for the bytes
        // only while `basis` holds for the file.
        void fileOpened(TavroParser::OpenVideoFile file, TavroParser::VerdictBasis basis);
        // The file's boxes, parsed within every limit, `readingTime` after the run began: a media
        // back end may be given the open file. A run that refuses the file reports kNotSigned
        // instead.
        void boxTreeAccepted(TavroParser::OpenVideoFile file, std::chrono::milliseconds readingTime);
        void videoDescription(TavroParser::OnvifMetaData onvifData, TavroParser::VideoData videoData);
        void videoTimeline(TavroParser::TimelineData data);
        // The run's record as its last status left it, right after that status: without the digest
        // of all the file's bytes, which verificationRecorded brings. None for a run that was canceled.
        void verdictRecorded(TavroParser::VerificationRecord record);
        // The run's record, after its last status: complete only once all the file's bytes are
        // hashed, which the verdict does not wait for. None for a run that was canceled.
        void verificationRecorded(TavroParser::VerificationRecord record);

    private:
        class Link;
        class Run;

        // Starts a run on the path (`encodedPath` is what the system names it by), or on `file`
        // when it is open already.
        void start(const QString& path, const QByteArray& encodedPath, const OpenVideoFile& file,
                   std::shared_ptr<HashingPace> pace);
        // The run itself, on a pool thread; it reports every outcome as a status and throws
        // nothing. It knows no parser, since another one may take it over.
        static void processFile(const QString& path, const QByteArray& encodedPath, OpenVideoFile file,
                                QPromise<VerificationStatus>& promise, Link& link);
        // Returns the digest of all the file's bytes as far as the verifier read them; none when it
        // did not run.
        static std::shared_ptr<FileDigest> publishData(const OpenVideoFile& file, std::chrono::milliseconds readingTime,
                                                       const std::shared_ptr<ISOBMFF::Parser>& parser,
                                                       QPromise<VerificationStatus>& promise, Link& link,
                                                       VerificationRecord& record);

        // The current run's way to this parser's signals: a replaced run is let go and deleted,
        // and with it whatever the run posted and the owner has not received yet.
        std::unique_ptr<Run> m_run;
    };
}
