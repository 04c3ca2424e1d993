// Screenshots of the player facade and the folders it remembers for them and for videos.

#include "PlayerController.h"

#include "SavedFiles.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QImageWriter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimeZone>
#include <QVideoSink>

#include <platform/ThreadSignalStack.h>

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

        bool isJpeg(const QByteArray& format) { return format == "jpg" || format == "jpeg"; }

        // Encodes the picture in the format its name asks for, a JPEG with the text block as its
        // comment; gives why not, empty on success. The file appears only once complete, so no
        // reader ever sees half a picture.
        QString writeImage(const QImage& image, const QByteArray& textBlock, const QString& path)
        {
            const QByteArray format = imageFormatOf(path);
            QByteArray encoded;
            QBuffer buffer(&encoded);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, format);
            if (!writer.write(image))
                return writer.errorString();
            if (isJpeg(format))
            {
                std::optional<QByteArray> commented = withJpegComment(encoded, textBlock);
                if (!commented)
                    return QStringLiteral("the screenshot's text does not fit in a JPEG comment");
                encoded = std::move(*commented);
            }
            const std::optional<WriteFailure> failure = writeWhole({ { path, encoded } });
            return failure ? failure->reason : QString();
        }

        // `shown` in whole pixels of the frame, within it; the whole frame when nothing is given.
        QRect zoomWithin(const QRectF& shown, const QSize& frame)
        {
            const QRect whole(QPoint(0, 0), frame);
            if (!shown.isValid())
                return whole;
            const QPoint topLeft(qRound(shown.left()), qRound(shown.top()));
            const QPoint bottomRight(qRound(shown.right()), qRound(shown.bottom()));
            return QRect(topLeft, bottomRight - QPoint(1, 1)) & whole;
        }
    }

    QUrl PlayerController::prepareScreenshot(QRectF zoom)
    {
        // The frame on screen: none while no view shows the frames held.
        QVideoSink* sink = m_frames.output() ? m_frames.sink() : nullptr;
        if (!sink || !sink->videoFrame().isValid())
        {
            m_keptFrame = QVideoFrame();
            // The caller takes the folder of the URL up to its last slash.
            QString pictures = saveFolder(QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)));
            if (!pictures.endsWith(QLatin1Char('/')))
                pictures += QLatin1Char('/');
            return QUrl(pictures, QUrl::TolerantMode);
        }

        m_keptFrame = sink->videoFrame();
        // While playing, the frame on screen lies before or after the playhead: the text names the
        // frame's own time, the playhead's only for a frame that carries none.
        const qint64 frameStartUs = m_keptFrame.startTime();
        const qint64 positionMs = frameStartUs >= 0 ? frameStartUs / 1000 : m_player->position();
        const qint64 frameUtcMs =
            m_timelineController->utcTsByMediaTsMs(positionMs).value_or(m_timelineController->timestamp());
        const QDateTime frameTime = QDateTime::fromMSecsSinceEpoch(frameUtcMs, QTimeZone::utc());
        m_keptFrameSource = ScreenshotSource {
            m_mediaFileName,
            wording().word(),
            m_session.record(),
            frameUtcMs,
            m_timelineController->getTimezoneByTs(quint64(frameUtcMs)).offsetFromUtc(frameTime),
            positionMs,
            zoomWithin(zoom, m_keptFrame.size()),
            QCoreApplication::applicationVersion(),
        };
        const QDir folder(saveFolder(m_settings.screenshotPath()));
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
            // Its text says the frame's verdict once the file's bytes are known to be those it was
            // reached on, with the frame's record as its run has completed it since. Another
            // record by then, even with the same verdict, is of bytes read after the frame: as a
            // verdict withdrawn meanwhile, or bytes not compared in time, it leaves "Verifying..."
            // and no record, as the report is not written then.
            m_session.confirmVerdict(
                kSaveWait, [this, image, path, targetFileName, source = m_keptFrameSource](bool stands) mutable {
                    source.record = stands && source.record ? m_session.recordSince(*source.record) : std::nullopt;
                    if (!source.record)
                        source.verdict = TavroParser::VerdictWording(TavroParser::kInProgress).word();
                    writeScreenshot(image, source, path, targetFileName);
                });
        }
        m_keptFrame = QVideoFrame();
    }

    void PlayerController::writeScreenshot(QImage image, const ScreenshotSource& source, const QString& path,
                                           const QUrl& targetFileName)
    {
        const QList<std::pair<QString, QString>> text = screenshotText(source);
        // Qt 6.4's writers keep an image's text: PNG as text chunks; JPEG as a comment segment
        // for each pair, of which most viewers show only the last, so a JPEG takes the text as
        // one block instead.
        QByteArray textBlock;
        if (isJpeg(imageFormatOf(path)))
            textBlock = screenshotTextBlock(text);
        else
            for (const auto& [key, value] : text)
                image.setText(key, value);
        const QUrl folder = targetFileName.adjusted(QUrl::RemoveFilename);
        // Only the encoding and the write leave the GUI thread. The settings database lives on
        // the GUI thread, so the folder goes back to it; the queued call dies with the facade.
        m_fileWriter.start([this, image, textBlock, path, folder, targetFileName] {
            Platform::useSignalStack();
            const QString reason = writeImage(image, textBlock, path);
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

    // A missing folder would make the open dialog list the process's current folder.
    QUrl PlayerController::videoPath()
    {
        const QDir folder = m_settings.videoPath();
        return QUrl::fromLocalFile(folder.exists() ? folder.path() : QDir::homePath());
    }

    void PlayerController::saveVideoPath(QUrl file) { m_settings.saveVideoPath(file.adjusted(QUrl::RemoveFilename)); }
}
