#include "ThumbnailWorker.h"

#include <QMediaPlayer>
#include <QVideoFrame>
#include <QVideoSink>

namespace Vestiq
{
    ThumbnailWorker::~ThumbnailWorker()
    {
        // Several GStreamer players in one process corrupt the heap when one is destroyed with
        // its sink attached.
        if (player)
        {
            player->stop();
            player->setVideoSink(nullptr);
        }
    }

    void ThumbnailWorker::setSource(QUrl source)
    {
        if (player)
            player->setSource(source);
    }

    void ThumbnailWorker::generateThumbnail(qint64 position)
    {
        if (!player)
            return;
        player->setPosition(position);
        player->play();
    }

    void ThumbnailWorker::initPlayer()
    {
        if (player || sink)
            return;
        player = new QMediaPlayer(this);
        sink = new QVideoSink(this);
        player->setVideoSink(sink);
        connect(sink, &QVideoSink::videoFrameChanged, this, &ThumbnailWorker::processFrame);
        // The sink announces a new size while it holds its own lock, on whatever thread
        // delivers frames; reading the size back there would deadlock. Queued, it is read on
        // this thread after the lock is released.
        connect(
            sink, &QVideoSink::videoSizeChanged, this, [this] { emit videoSizeChanged(sink->videoSize()); },
            Qt::QueuedConnection);
    }

    void ThumbnailWorker::processFrame(const QVideoFrame& frame)
    {
        player->pause();
        const QImage image = frame.toImage();
        if (image.isNull())
            return;
        emit thumbnailReady(image, player->position());
    }
}
