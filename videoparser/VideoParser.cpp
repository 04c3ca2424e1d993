#include "VideoParser.h"

#include "ParserSetup.h"
#include "SignatureExtractor.h"
#include "TimelineExtractor.h"
#include "TravoVerifier.h"
#include "VideoDescriptionExtractor.h"

#include <isobmff/Parser.h>

#include <QDebug>
#include <QSemaphore>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

namespace TavroParser
{
    namespace
    {
        // Why the run failed, from inside the handler of its exception.
        QString currentFailure()
        {
            try
            {
                throw;
            }
            catch (const std::exception& error)
            {
                return QString::fromUtf8(error.what());
            }
            catch (...)
            {
                return QStringLiteral("unknown error");
            }
        }
    }

    VideoParser::VideoParser(QObject* parent) : QObject(parent)
    {
        qRegisterMetaType<VerificationStatus>();
        qRegisterMetaType<OnvifMetaData>();
        qRegisterMetaType<VideoData>();
        qRegisterMetaType<TimelineData>();
    }

    VideoParser::~VideoParser() { cancel(); }

    void VideoParser::parse(const QString& path)
    {
        if (path.isEmpty())
        {
            qDebug() << "Failed to parse, path is empty";
            return;
        }
        cancel();

        watcher = std::make_unique<StatusWatcher>();
        StatusWatcher* run = watcher.get();
        connect(run, &StatusWatcher::resultReadyAt, this,
                [this, run](int index) { emit verificationStateChanged(run->resultAt(index)); });

        // The run waits until the watcher follows its future: results reported before would be
        // announced only then, after the data signals the run posted in between.
        auto watched = std::make_shared<QSemaphore>();
        run->setFuture(QtConcurrent::run(QThreadPool::globalInstance(),
                                         [this, path, run, watched](QPromise<VerificationStatus>& promise) {
                                             watched->acquire();
                                             processFile(path, promise, run);
                                         }));
        watched->release();
    }

    void VideoParser::cancel()
    {
        if (!watcher)
            return;
        watcher->cancel();
        watcher->waitForFinished();
        // Nothing of the run reaches the owner any more. The watcher may be the sender of the
        // status that made the owner call this, so it is deleted later; as a child it dies with
        // this parser at the latest, and with it whatever the run still had on its way.
        watcher->disconnect(this);
        StatusWatcher* retired = watcher.release();
        retired->setParent(this);
        retired->deleteLater();
    }

    void VideoParser::processFile(const QString& path, QPromise<VerificationStatus>& promise, StatusWatcher* run)
    {
        // Any failure, a hostile file's or the system's, ends the run with a status: nothing may
        // reach the owner's thread as an exception through the future.
        try
        {
            auto parser = prepareISOParser();
            promise.addResult(kParsing);
            try
            {
                parser->Parse(path.toUtf8().toStdString());
            }
            catch (...)
            {
                qDebug() << "Failed to parse file" << path << "reason:" << currentFailure();
                promise.addResult(kNotSigned);
                return;
            }
            if (promise.isCanceled())
            {
                promise.addResult(kCanceled);
                qDebug() << "process file canceled" << path;
                return;
            }
            publishData(path, parser, promise, run);
        }
        catch (...)
        {
            qDebug() << "Failed to parse file" << path << "reason:" << currentFailure();
            promise.addResult(kNotSigned);
        }
    }

    void VideoParser::publishData(const QString& path, const std::shared_ptr<ISOBMFF::Parser>& parser,
                                  QPromise<VerificationStatus>& promise, StatusWatcher* run)
    {
        // Posted to the run's watcher, so that they travel in one queue with the statuses and
        // die with the run when a newer parse or cancel replaces it.
        const auto post = [this, run](auto emitSignal) {
            QMetaObject::invokeMethod(
                run,
                [this, run, emitSignal] {
                    if (watcher.get() == run)
                        emitSignal();
                },
                Qt::QueuedConnection);
        };

        post([this, path] { emit boxTreeAccepted(path); });

        TimelineData timeline;
        {
            const TimelineExtractor extractor(parser);
            timeline.fragments = extractor.getTimeline();
            timeline.tzMap = extractor.getTzMap();
        }
        post([this, timeline] { emit videoTimeline(timeline); });
        promise.addResult(kInProgress);

        const VideoDescriptionExtractor description(parser);
        const OnvifMetaData onvifData = description.getOnvifMetaData();
        const VideoData videoData = description.getVideoData();
        const QString deviceId = onvifData.deviceId.split(QLatin1Char(' ')).first();
        post([this, onvifData, videoData] { emit videoDescription(onvifData, videoData); });

        validate(parser, deviceId, path, promise);
    }

    void VideoParser::validate(const std::shared_ptr<ISOBMFF::Parser>& parser, const QString& deviceId,
                               const QString& path, QPromise<VerificationStatus>& promise)
    {
        SigningInformation signingInformation = SignatureExtractor(parser).getSignature();
        if (signingInformation.signature.isEmpty() || signingInformation.certificate.isEmpty())
        {
            promise.addResult(kNotSigned);
            return;
        }
        if (promise.isCanceled())
        {
            promise.addResult(kCanceled);
            return;
        }
        TravoVerifier().verify(std::move(signingInformation), path, deviceId, promise);
    }
}
