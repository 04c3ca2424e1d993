#include "ThumbnailWorker.h"

#include <QMediaPlayer>
#include <QThread>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

#include <utility>

namespace Vestiq
{
    namespace
    {
        constexpr int kFrameTimeoutMs = 2000;
    }

    ThumbnailWorker::~ThumbnailWorker() { stopPlayer(); }

    // Several GStreamer players in one process corrupt the heap when one is destroyed with its
    // sink attached; stopped and detached on its own thread, it is destroyed safely.
    void ThumbnailWorker::stopPlayer()
    {
        if (!player)
            return;
        frameTimeout->stop();
        player->stop();
        player->setVideoSink(nullptr);
        awaitingFrame = false;
        newestRequest.reset();
    }

    void ThumbnailWorker::shutdown()
    {
        stopPlayer();
        thread()->quit();
    }

    void ThumbnailWorker::setSource(QUrl source)
    {
        if (!player)
            return;
        awaitingFrame = false;
        newestRequest.reset();
        player->setSource(source);
    }

    void ThumbnailWorker::generateThumbnail(qint64 position)
    {
        if (!player)
            return;
        newestRequest = position;
        // While a frame is on its way the request waits, unless that frame is overdue.
        if (!awaitingFrame || !frameTimeout->isActive())
            serveNewest();
    }

    void ThumbnailWorker::serveNewest()
    {
        if (!newestRequest)
            return;
        awaitingFrame = true;
        player->setPosition(*std::exchange(newestRequest, std::nullopt));
        player->play();
        frameTimeout->start();
    }

    void ThumbnailWorker::initPlayer()
    {
        if (player || sink)
            return;
        player = new QMediaPlayer(this);
        sink = new QVideoSink(this);
        frameTimeout = new QTimer(this);
        frameTimeout->setSingleShot(true);
        frameTimeout->setInterval(kFrameTimeoutMs);
        // A late frame still answers; only a newer request stops waiting for it.
        connect(frameTimeout, &QTimer::timeout, this, &ThumbnailWorker::serveNewest);
        player->setVideoSink(sink);
        connect(sink, &QVideoSink::videoFrameChanged, this, &ThumbnailWorker::processFrame);
        // The sink announces a new size while it holds its own lock, on whatever thread
        // delivers frames; reading the size back there would deadlock. Queued, it is read on
        // this thread after the lock is released.
        connect(
            sink, &QVideoSink::videoSizeChanged, this, [this] { emit videoSizeChanged(sink->videoSize()); },
            Qt::QueuedConnection);
    }

    // Frames nobody asked for (the rest of a decode after the pause) are dropped.
    void ThumbnailWorker::processFrame(const QVideoFrame& frame)
    {
        if (!awaitingFrame)
            return;
        player->pause();
        awaitingFrame = false;
        frameTimeout->stop();
        const QImage image = frame.toImage();
        if (!image.isNull())
            emit thumbnailReady(image, player->position());
        serveNewest();
    }
}
