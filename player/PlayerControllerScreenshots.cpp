// Screenshots of the player facade and the folders it remembers for them and for videos.

#include "PlayerController.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThreadPool>
#include <QVideoSink>

namespace Vestiq
{
    QUrl PlayerController::prepareScreenshot()
    {
        QVideoSink* sink = player.videoSink();
        if (!sink || !sink->videoFrame().isValid())
            return QUrl(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), QUrl::TolerantMode);

        keptFrame = sink->videoFrame();
        const QDir folder = settings.screenshotPath();
        QString name = deviceInfo.value(QStringLiteral("cameraName")).toString() + QLatin1Char('_')
                       + m_timelineController->timeStringByUtcTime(m_timelineController->timestamp());
        // Neither the camera name, which comes from the file, nor the time text may put a
        // folder or a colon into the name.
        static const QRegularExpression kSeparators(QLatin1Char('[') + QRegularExpression::escape(QStringLiteral("/"))
                                                    + QRegularExpression::escape(QStringLiteral(":")) + QLatin1Char(']'));
        name.replace(kSeparators, QStringLiteral("_"));
        return QUrl::fromLocalFile(folder.filePath(name + QStringLiteral(".png")));
    }

    void PlayerController::discardScreenshot() { keptFrame = QVideoFrame(); }

    void PlayerController::saveScreenshot(QUrl targetFileName)
    {
        if (keptFrame.isValid() && targetFileName.isValid())
        {
            const QString path = QDir::toNativeSeparators(targetFileName.toLocalFile());
            const QImage image = keptFrame.toImage();
            // Only the encoding and the write leave the GUI thread; nothing waits for them. The file
            // appears only once complete, so no reader ever sees half a picture.
            QThreadPool::globalInstance()->start([image, path] {
                QSaveFile file(path);
                if (file.open(QIODevice::WriteOnly) && image.save(&file, "PNG"))
                    file.commit();
            });
            settings.saveScreenshotPath(targetFileName.adjusted(QUrl::RemoveFilename));
        }
        keptFrame = QVideoFrame();
    }

    QUrl PlayerController::videoPath() { return QUrl::fromLocalFile(settings.videoPath().path()); }

    void PlayerController::saveVideoPath(QUrl file) { settings.saveVideoPath(file.adjusted(QUrl::RemoveFilename)); }
}
