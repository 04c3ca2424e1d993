#include "ThumbnailWorker.h"

#include <QDebug>
#include <QThread>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

#include <cstdlib>
#include <utility>

namespace Vestiq
{
    namespace
    {
        constexpr std::chrono::milliseconds kFrameTimeout { 2000 };
        // How often a request seeks again when the frames keep coming from elsewhere, before it
        // takes the next frame as it is.
        constexpr int kExtraSeeks = 2;

        // Whether the frame shows the media time, within one frame's length. A frame that
        // carries no time is taken at its word.
        bool showsTime(const QVideoFrame& frame, qint64 ms)
        {
            const qint64 lengthUs = frame.endTime() - frame.startTime();
            if (frame.startTime() < 0 || lengthUs <= 0)
                return true;
            return std::abs(frame.startTime() - ms * 1000) <= lengthUs;
        }
    }

    ThumbnailWorker::ThumbnailWorker(std::chrono::milliseconds idleRelease)
        : frameTimeout(new QTimer(this)), idleTimeout(new QTimer(this))
    {
        frameTimeout->setSingleShot(true);
        frameTimeout->setInterval(kFrameTimeout);
        // A late frame still answers; only a newer request stops waiting for it.
        connect(frameTimeout, &QTimer::timeout, this, &ThumbnailWorker::serveNewest);
        idleTimeout->setSingleShot(true);
        idleTimeout->setInterval(idleRelease);
        connect(idleTimeout, &QTimer::timeout, this, &ThumbnailWorker::releaseWhenIdle);
    }

    ThumbnailWorker::~ThumbnailWorker() { releasePlayer(); }

    void ThumbnailWorker::shutdown()
    {
        releasePlayer();
        thread()->quit();
    }

    void ThumbnailWorker::setSource(QUrl newSource)
    {
        if (newSource == source)
            return;
        source = std::move(newSource);
        releasePlayer();
    }

    void ThumbnailWorker::generateThumbnail(qint64 position)
    {
        if (source.isEmpty() || unplayable)
            return;
        newestRequest = position;
        idleTimeout->start();
        if (!player)
            initPlayer();
        // While the file opens, or while a frame is on its way, the request waits, unless that
        // frame is overdue.
        else if (!servedRequest || !frameTimeout->isActive())
            serveNewest();
    }

    // The player and its sink are children of the worker, on its thread. Their signals reach
    // the worker only while they exist: nothing of a player let go reaches the next one.
    void ThumbnailWorker::initPlayer()
    {
        player = new QMediaPlayer(this);
        sink = new QVideoSink(this);
        player->setVideoSink(sink);
        connect(player, &QMediaPlayer::mediaStatusChanged, player,
                [this](QMediaPlayer::MediaStatus status) { takeMediaStatus(status); });
        connect(sink, &QVideoSink::videoFrameChanged, sink, [this](const QVideoFrame& frame) { processFrame(frame); });
        // The sink announces a new size while it holds its own lock, on whatever thread
        // delivers frames; reading the size back there would deadlock. Queued, it is read on
        // this thread after the lock is released.
        connect(
            sink, &QVideoSink::videoSizeChanged, sink, [this] { emit videoSizeChanged(sink->videoSize()); },
            Qt::QueuedConnection);
        player->setSource(source);
        emit playerChanged(true);
    }

    void ThumbnailWorker::takeMediaStatus(QMediaPlayer::MediaStatus status)
    {
        // No request can be answered from a file the player cannot open. Once open, GStreamer
        // may call a stream error on a seek and still deliver the frame: the frame time-out
        // deals with a request left without one.
        if (status == QMediaPlayer::InvalidMedia && !loaded)
        {
            qWarning() << "The preview player cannot open" << source;
            unplayable = true;
            newestRequest.reset();
        }
        if (status != QMediaPlayer::LoadedMedia || loaded)
            return;
        loaded = true;
        // A seek asked for while the player announces the loaded file is lost; asked for
        // right after, it holds.
        QMetaObject::invokeMethod(this, &ThumbnailWorker::serveNewest, Qt::QueuedConnection);
    }

    void ThumbnailWorker::serveNewest()
    {
        if (!newestRequest || !loaded)
            return;
        servedRequest = std::exchange(newestRequest, std::nullopt);
        seeksLeft = kExtraSeeks;
        player->setPosition(*servedRequest);
        player->play();
        frameTimeout->start();
    }

    // Frames nobody asked for (the rest of a decode after the pause) are dropped, and so are
    // frames of another time, which were on their way before the seek: the request seeks
    // again. Empty frames (a flush, a stop) answer nothing.
    void ThumbnailWorker::processFrame(const QVideoFrame& frame)
    {
        if (!servedRequest || !frame.isValid())
            return;
        if (!showsTime(frame, *servedRequest) && seeksLeft > 0)
        {
            --seeksLeft;
            player->setPosition(*servedRequest);
            return;
        }
        player->pause();
        servedRequest.reset();
        frameTimeout->stop();
        idleTimeout->start();
        const QImage image = frame.toImage();
        if (!image.isNull())
            emit thumbnailReady(image, frame.startTime() >= 0 ? frame.startTime() / 1000 : player->position());
        serveNewest();
    }

    // A file still opening for a request, or a frame on its way, is no idleness.
    void ThumbnailWorker::releaseWhenIdle()
    {
        if ((newestRequest && !loaded) || frameTimeout->isActive())
            idleTimeout->start();
        else
            releasePlayer();
    }

    // Several GStreamer players in one process corrupt the heap when one is destroyed with its
    // sink attached; stopped and detached on its own thread, it is destroyed safely.
    void ThumbnailWorker::releasePlayer()
    {
        if (!player)
            return;
        frameTimeout->stop();
        idleTimeout->stop();
        // Stopped while it still opens the file, the player calls the file invalid: nothing it
        // says any more concerns the worker.
        player->disconnect(player);
        sink->disconnect(sink);
        player->stop();
        player->setVideoSink(nullptr);
        delete player;
        delete sink;
        player = nullptr;
        sink = nullptr;
        loaded = false;
        unplayable = false;
        newestRequest.reset();
        servedRequest.reset();
        emit playerChanged(false);
    }
}
