#pragma once

#include "OnvifMetaData.h"
#include "TimelineData.h"
#include "VerificationStatus.h"
#include "VideoData.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPromise>

#include <memory>

namespace ISOBMFF
{
    class Parser;
}

namespace TavroParser
{
    // Processes one video file at a time on the global thread pool: parses it, publishes its
    // timeline and its device and video description, and has its signature verified. A run
    // reports kParsing, then kNotSigned or the acceptance of its box tree, the timeline,
    // kInProgress, the description and one of kNotSigned, kCanceled, kVerified, kTampered.
    // Everything reaches the owner's thread in that order; nothing of a run that a newer parse or
    // cancel replaced reaches it at all.
    class VideoParser : public QObject
    {
        Q_OBJECT

    public:
        explicit VideoParser(QObject* parent = nullptr);
        // Cancels and waits for the current run, like cancel().
        ~VideoParser() override;

        // Cancels the current run, waits for it to end, and starts processing the file.
        void parse(const QString& path);
        // Cancels the current run and waits for it to end.
        void cancel();

    signals:
        void verificationStateChanged(TavroParser::VerificationStatus state);
        // The file's boxes parsed within every limit: a media back end may be given the file. A
        // run that refuses the file reports kNotSigned instead.
        void boxTreeAccepted(QString path);
        void videoDescription(TavroParser::OnvifMetaData onvifData, TavroParser::VideoData videoData);
        void videoTimeline(TavroParser::TimelineData data);

    private:
        using StatusWatcher = QFutureWatcher<VerificationStatus>;

        // The run itself, on a pool thread; it reports every outcome as a status and throws
        // nothing. Its data signals are delivered through the run's watcher.
        void processFile(const QString& path, QPromise<VerificationStatus>& promise, StatusWatcher* run);
        void publishData(const QString& path, const std::shared_ptr<ISOBMFF::Parser>& parser,
                         QPromise<VerificationStatus>& promise, StatusWatcher* run);
        void validate(const std::shared_ptr<ISOBMFF::Parser>& parser, const QString& deviceId, const QString& path,
                      QPromise<VerificationStatus>& promise);

        // One watcher per run, the run's only way to the owner: a replaced run's watcher is
        // disconnected and deleted, and with it whatever the run posted and the owner has not
        // received yet.
        std::unique_ptr<StatusWatcher> watcher;
    };
}
