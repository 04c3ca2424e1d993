#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QUrl>

#include <optional>

class QMediaPlayer;
class QTimer;
class QVideoFrame;
class QVideoSink;

namespace Vestiq
{
    // Decodes preview frames with a media player of its own, on a thread of its own (which its
    // thumbnail controller owns), so that seeking for previews never disturbs playback. It is
    // reached only by queued calls and answers only by signals.
    //
    // One request is served at a time. Requests that arrive meanwhile replace each other, and
    // only the newest is served next: a pointer moving over the timeline cannot queue up seeks.
    class ThumbnailWorker : public QObject
    {
        Q_OBJECT

    public:
        ThumbnailWorker() = default;
        ~ThumbnailWorker() override;

        Q_INVOKABLE void setSource(QUrl source);
        // Seeks to the media time and plays until the next frame arrives.
        Q_INVOKABLE void generateThumbnail(qint64 position);
        // Stops the player and detaches its sink on this thread, then ends the thread.
        Q_INVOKABLE void shutdown();

    signals:
        void thumbnailReady(QImage image, qulonglong ts);
        void videoSizeChanged(QSize videoSize);

    public slots:
        // Runs on the worker's thread as it starts: the player and its sink belong there.
        void initPlayer();
        void processFrame(const QVideoFrame& frame);

    private:
        void serveNewest();
        void stopPlayer();

        QMediaPlayer* player = nullptr;
        QVideoSink* sink = nullptr;
        // A seek that brings no frame for a while (past the end, a broken file) must not hold
        // back the requests after it.
        QTimer* frameTimeout = nullptr;
        std::optional<qint64> newestRequest;
        bool awaitingFrame = false;
    };
}
