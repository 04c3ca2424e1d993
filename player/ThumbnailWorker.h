#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QUrl>

class QMediaPlayer;
class QVideoFrame;
class QVideoSink;

namespace Vestiq
{
    // Decodes preview frames with a media player of its own, on a thread of its own (which its
    // thumbnail controller owns), so that seeking for previews never disturbs playback. It is
    // reached only by queued calls and answers only by signals.
    class ThumbnailWorker : public QObject
    {
        Q_OBJECT

    public:
        ThumbnailWorker() = default;
        ~ThumbnailWorker() override;

        Q_INVOKABLE void setSource(QUrl source);
        // Seeks to the media time and plays until the next frame arrives.
        Q_INVOKABLE void generateThumbnail(qint64 position);

    signals:
        void thumbnailReady(QImage image, qulonglong ts);
        void videoSizeChanged(QSize videoSize);

    public slots:
        // Runs on the worker's thread as it starts: the player and its sink belong there.
        void initPlayer();
        void processFrame(const QVideoFrame& frame);

    private:
        QMediaPlayer* player = nullptr;
        QVideoSink* sink = nullptr;
    };
}
