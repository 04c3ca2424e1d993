// Screenshots of the player facade and the folders it remembers for them and for videos.

#include "PlayerController.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QImageWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QVideoSink>

#include <videoparser/ThreadSignalStack.h>

namespace Vestiq
{
    namespace
    {
        // The longest file name that Linux and macOS file systems take, in UTF-8 bytes.
        constexpr qsizetype kMaxFileNameBytes = 255;

        // The longest start of the text whose UTF-8 form fits in the bytes given, never cutting a
        // character in two.
        QString fittingStart(const QString& text, qsizetype maxBytes)
        {
            qsizetype bytes = 0;
            qsizetype length = 0;
            while (length < text.size())
            {
                const char16_t unit = text.at(length).unicode();
                const bool pair = QChar::isHighSurrogate(unit) && length + 1 < text.size();
                const qsizetype size = pair ? 4 : unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
                if (bytes + size > maxBytes)
                    break;
                bytes += size;
                length += pair ? 2 : 1;
            }
            return text.left(length);
        }

        // Neither the camera name, which comes from the file, nor the time text may put a
        // folder, a colon or a control character into a file name.
        QString fileNameSafe(QString text)
        {
            static const QRegularExpression kUnsafe(QLatin1Char('[') + QRegularExpression::escape(QStringLiteral("/"))
                                                    + QRegularExpression::escape(QStringLiteral(":"))
                                                    + QStringLiteral("\\p{Cc}]"));
            return text.replace(kUnsafe, QStringLiteral("_"));
        }

        // The format the name asks for; PNG for a missing or unknown suffix.
        QByteArray imageFormatOf(const QString& path)
        {
            const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
            return QImageWriter::supportedImageFormats().contains(suffix) ? suffix : QByteArray("png");
        }

        // Writes the picture to the path, whole or not at all; gives why not, empty on success.
        // A write that fills the disk stores part of its bytes and reports no reason, and a
        // buffered file loses the reason of a failed flush: so the encoded bytes go out
        // unbuffered until done, and the write after a short one brings the system's own error.
        QString writeImage(const QImage& image, const QString& path)
        {
            QByteArray encoded;
            QBuffer buffer(&encoded);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, imageFormatOf(path));
            if (!writer.write(image))
                return writer.errorString();

            QSaveFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                return file.errorString();
            for (qint64 written = 0; written < encoded.size();)
            {
                const qint64 count = file.write(encoded.constData() + written, encoded.size() - written);
                if (count <= 0)
                    return file.errorString();
                written += count;
            }
            return file.commit() ? QString() : file.errorString();
        }

        // A folder that a file dialog can open: given one that does not exist, Qt's own dialog
        // lists the process's current folder, of every file type, and takes a save there. The
        // remembered folder while it exists (a folder on a removed disk is not made anew), else
        // the user's Pictures folder, made when missing, else the home folder.
        QString screenshotFolder(const QDir& remembered)
        {
            if (remembered.exists())
                return remembered.path();
            const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
            if (QDir().mkpath(pictures))
                return pictures;
            qWarning() << "Failed to make the Pictures folder" << pictures;
            return QDir::homePath();
        }
    }

    QUrl PlayerController::prepareScreenshot()
    {
        QVideoSink* sink = m_player.videoSink();
        if (!sink || !sink->videoFrame().isValid())
        {
            m_keptFrame = QVideoFrame();
            // The caller takes the folder of the URL up to its last slash.
            QString pictures =
                screenshotFolder(QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)));
            if (!pictures.endsWith(QLatin1Char('/')))
                pictures += QLatin1Char('/');
            return QUrl(pictures, QUrl::TolerantMode);
        }

        m_keptFrame = sink->videoFrame();
        const QDir folder(screenshotFolder(m_settings.screenshotPath()));
        const QString tail =
            fileNameSafe(QLatin1Char('_')
                         + m_timelineController->timeStringByUtcTime(m_timelineController->timestamp()))
            + QStringLiteral(".png");
        const QString camera = fileNameSafe(m_deviceInfo.value(QStringLiteral("cameraName")).toString());
        const QString name = fittingStart(camera, kMaxFileNameBytes - tail.toUtf8().size()) + tail;
        return QUrl::fromLocalFile(folder.filePath(name));
    }

    void PlayerController::discardScreenshot() { m_keptFrame = QVideoFrame(); }

    void PlayerController::saveScreenshot(QUrl targetFileName)
    {
        if (m_keptFrame.isValid() && targetFileName.isValid())
        {
            const QString path = QDir::toNativeSeparators(targetFileName.toLocalFile());
            const QImage image = frameImage(m_keptFrame, m_fileColours);
            const QUrl folder = targetFileName.adjusted(QUrl::RemoveFilename);
            // Only the encoding and the write leave the GUI thread. The file appears only once
            // complete, so no reader ever sees half a picture. The settings database lives on the
            // GUI thread, so the folder goes back to it; the queued call dies with the facade.
            m_screenshotWriter.start([this, image, path, folder, targetFileName] {
                TavroParser::useSignalStack();
                const QString reason = writeImage(image, path);
                if (!reason.isEmpty())
                {
                    qWarning() << "Failed to write the screenshot" << path << reason;
                    QMetaObject::invokeMethod(
                        this, [this, targetFileName, reason] { emit screenshotSaveFailed(targetFileName, reason); },
                        Qt::QueuedConnection);
                    return;
                }
                QMetaObject::invokeMethod(
                    this, [this, folder] { m_settings.saveScreenshotPath(folder); }, Qt::QueuedConnection);
            });
        }
        m_keptFrame = QVideoFrame();
    }

    // A missing folder would make the open dialog list the process's current folder.
    QUrl PlayerController::videoPath()
    {
        const QDir folder = m_settings.videoPath();
        return QUrl::fromLocalFile(folder.exists() ? folder.path() : QDir::homePath());
    }

    void PlayerController::saveVideoPath(QUrl file) { m_settings.saveVideoPath(file.adjusted(QUrl::RemoveFilename)); }
}
