#include "ThumbnailWorker.h"

#include "DecoderPolicy.h"
#include "MediaPlayerRelease.h"
#include "MediaUrl.h"

#include <isobmff/Parser.h>
#include <videoparser/FreedHeapReturn.h>
#include <videoparser/ParserSetup.h>
#include <videoparser/VideoDescriptionExtractor.h>

#include <QDebug>
#include <QThread>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

#include <cstdlib>
#include <exception>
#include <functional>
#include <utility>

namespace Vestiq
{
    namespace
    {
        constexpr std::chrono::milliseconds kFrameTimeout { 2000 };
        // How often a request seeks again when the frames keep coming from elsewhere, before it
        // takes the next frame as it is.
        constexpr int kExtraSeeks = 2;
        // Once the window has redrawn what the pointer's leaving changed (the preview hidden, the
        // bars shown): pages given back while it still draws are taken again at once (a second
        // after the pointer left, nothing went back). A pointer that crosses the bars' edge and
        // comes back meanwhile keeps the player. Kept, the preview player held a 1080p window
        // 35 MiB larger; opened again, the next preview comes about 0.1 s later on an idle machine.
        constexpr std::chrono::milliseconds kLeftReleaseDelay { 3000 };

        // Whether the frame shows the media time, within one frame's length. A frame that
        // carries no time is taken at its word.
        bool showsTime(const QVideoFrame& frame, qint64 ms)
        {
            const qint64 lengthUs = frame.endTime() - frame.startTime();
            if (frame.startTime() < 0 || lengthUs <= 0)
                return true;
            return std::abs(frame.startTime() - ms * 1000) <= lengthUs;
        }

        enum class BoxCheck
        {
            Accepted,
            Refused,
            Stopped,
        };

        // The media back end reads a file's boxes without the parser's limits, and a deep nesting
        // crashes it. The file may have changed since its boxes were accepted, so the parser checks
        // it again, as it is now, before each opening; what it says of its colours comes with it.
        // Only a file that provably is as the accepting run read it (its lease unbroken, its state
        // the same) is spared that, with the colours that run found: a file without a lease may
        // have been rewritten through a shared mapping without a sign. A file of millions of boxes
        // takes seconds: the check stops at the next box once `stop` says so.
        BoxCheck checkBoxes(const TavroParser::OpenVideoFile& file, const std::optional<PreviewBasis>& basis,
                            const std::function<bool()>& stop, FileColours& colours)
        {
            if (basis && basis->basis.provesUnchanged(file))
            {
                qDebug() << "The preview player opens" << file.path() << "unchanged since its boxes were accepted";
                colours = basis->colours;
                return BoxCheck::Accepted;
            }
            try
            {
                const auto parser = TavroParser::prepareISOParser();
                parser->SetStopRequest(stop);
                TavroParser::parseOpenFile(*parser, file);
                const auto described = TavroParser::VideoDescriptionExtractor(parser).getVideoData().colours;
                colours = fileColours(described.matrixCoefficients, described.fullRange);
                return BoxCheck::Accepted;
            }
            catch (const std::exception& error)
            {
                if (stop())
                    return BoxCheck::Stopped;
                qWarning() << "The preview player refuses" << file.path() << "reason:" << error.what();
                return BoxCheck::Refused;
            }
        }
    }

    ThumbnailWorker::ThumbnailWorker(std::chrono::milliseconds idleRelease, QSize imageBox)
        : m_frameTimeout(new QTimer(this)), m_idleTimeout(new QTimer(this)), m_leftRelease(new QTimer(this)),
          m_imageBox(imageBox)
    {
        m_frameTimeout->setSingleShot(true);
        m_frameTimeout->setInterval(kFrameTimeout);
        // A late frame still answers; only a newer request stops waiting for it.
        connect(m_frameTimeout, &QTimer::timeout, this, &ThumbnailWorker::serveNewest);
        m_idleTimeout->setSingleShot(true);
        m_idleTimeout->setInterval(idleRelease);
        connect(m_idleTimeout, &QTimer::timeout, this, [this] { releaseWhenIdle(m_idleTimeout); });
        m_leftRelease->setSingleShot(true);
        m_leftRelease->setInterval(kLeftReleaseDelay);
        connect(m_leftRelease, &QTimer::timeout, this, [this] { releaseWhenIdle(m_leftRelease); });
    }

    ThumbnailWorker::~ThumbnailWorker() { releasePlayer(); }

    void ThumbnailWorker::shutdown()
    {
        releasePlayer();
        thread()->quit();
    }

    void ThumbnailWorker::announceChange() { ++m_changesOnTheirWay; }

    void ThumbnailWorker::setVideoFile(TavroParser::OpenVideoFile file)
    {
        --m_changesOnTheirWay;
        if (file == m_videoFile)
            return;
        m_videoFile = std::move(file);
        m_basis.reset();
        releasePlayer();
    }

    void ThumbnailWorker::setBasis(PreviewBasis basis)
    {
        if (basis.file == m_videoFile)
            m_basis = std::move(basis);
    }

    void ThumbnailWorker::generateThumbnail(qint64 position)
    {
        if (!m_videoFile.isOpen() || m_unplayable)
            return;
        m_newestRequest = position;
        m_idleTimeout->start();
        m_leftRelease->stop();
        if (!m_player)
            initPlayer();
        // While the file opens, or while a frame is on its way, the request waits, unless that
        // frame is overdue.
        else if (!m_servedRequest || !m_frameTimeout->isActive())
            serveNewest();
    }

    void ThumbnailWorker::previewsLeft()
    {
        if (m_player)
            m_leftRelease->start();
    }

    // The player and its sink are children of the worker, on its thread. Their signals reach
    // the worker only while they exist: nothing of a player let go reaches the next one.
    void ThumbnailWorker::initPlayer()
    {
        FileColours colours;
        const BoxCheck check = checkBoxes(
            m_videoFile, m_basis, [this] { return m_changesOnTheirWay.load() > 0; }, colours);
        if (check != BoxCheck::Accepted)
        {
            // A check stopped for a newer source or the end says nothing about this file.
            m_unplayable = check == BoxCheck::Refused;
            m_newestRequest.reset();
            return;
        }
        m_fileColours = colours;
        m_player = MediaPlayerRelease::make([this] { return DecoderPolicy::makePreviewPlayer(this); });
        m_sink = new QVideoSink(this);
        m_player->setVideoSink(m_sink);
        connect(m_player, &QMediaPlayer::mediaStatusChanged, m_player,
                [this](QMediaPlayer::MediaStatus status) { takeMediaStatus(status); });
        connect(m_sink, &QVideoSink::videoFrameChanged, m_sink,
                [this](const QVideoFrame& frame) { processFrame(frame); });
        // The sink announces a new size while it holds its own lock, on whatever thread
        // delivers frames; reading the size back there would deadlock. Queued, it is read on
        // this thread after the lock is released.
        connect(
            m_sink, &QVideoSink::videoSizeChanged, m_sink, [this] { emit videoSizeChanged(m_sink->videoSize()); },
            Qt::QueuedConnection);
        m_player->setSource(mediaUrl(m_videoFile));
        emit playerChanged(true);
    }

    void ThumbnailWorker::takeMediaStatus(QMediaPlayer::MediaStatus status)
    {
        // No request can be answered from a file the player cannot open. Once open, GStreamer
        // may call a stream error on a seek and still deliver the frame: the frame time-out
        // deals with a request left without one.
        if (status == QMediaPlayer::InvalidMedia && !m_loaded)
        {
            qWarning() << "The preview player cannot open" << m_videoFile.path();
            m_unplayable = true;
            m_newestRequest.reset();
        }
        if (status != QMediaPlayer::LoadedMedia || m_loaded)
            return;
        m_loaded = true;
        // A seek asked for while the player announces the loaded file is lost; asked for
        // right after, it holds.
        QMetaObject::invokeMethod(this, &ThumbnailWorker::serveNewest, Qt::QueuedConnection);
    }

    void ThumbnailWorker::serveNewest()
    {
        if (!m_newestRequest || !m_loaded)
            return;
        m_servedRequest = std::exchange(m_newestRequest, std::nullopt);
        m_seeksLeft = kExtraSeeks;
        m_player->setPosition(*m_servedRequest);
        m_player->play();
        m_frameTimeout->start();
    }

    // Frames nobody asked for (the rest of a decode after the pause) are dropped, and so are
    // frames of another time, which were on their way before the seek: the request seeks
    // again. Empty frames (a flush, a stop) answer nothing.
    void ThumbnailWorker::processFrame(const QVideoFrame& frame)
    {
        if (!m_servedRequest || !frame.isValid())
            return;
        if (!showsTime(frame, *m_servedRequest) && m_seeksLeft > 0)
        {
            --m_seeksLeft;
            m_player->setPosition(*m_servedRequest);
            return;
        }
        m_player->pause();
        m_servedRequest.reset();
        m_frameTimeout->stop();
        m_idleTimeout->start();
        // Averaged over each kept pixel's area, which also spares the small picture the aliasing
        // of a texture sampled far below its size.
        const QImage image = frameImage(frame, m_fileColours, m_imageBox);
        if (!image.isNull())
            emit thumbnailReady(image, frame.startTime() >= 0 ? frame.startTime() / 1000 : m_player->position());
        serveNewest();
    }

    // A file still opening for a request, or a frame on its way, is no idleness.
    void ThumbnailWorker::releaseWhenIdle(QTimer* retry)
    {
        if ((m_newestRequest && !m_loaded) || m_frameTimeout->isActive())
            retry->start();
        else
            releasePlayer();
    }

    // The player is let go, not waited for: a pipeline still stopping after the deadline (a
    // stalled read, a demuxer busy with a huge file) keeps neither this thread nor the end of the
    // program. What its full-size decoders and the previews freed (a decoded frame converted, the
    // decoders' pictures of each seek) goes back to the system with it: glibc keeps such blocks
    // once it has raised its mapping threshold above them.
    void ThumbnailWorker::releasePlayer()
    {
        // A file refused before any player was made is checked again, like one a player could
        // not open.
        m_unplayable = false;
        if (!m_player)
            return;
        m_frameTimeout->stop();
        m_idleTimeout->stop();
        m_leftRelease->stop();
        // Stopped while it still opens the file, the player calls the file invalid: nothing it
        // says any more concerns the worker.
        m_sink->disconnect(m_sink);
        const TavroParser::FreedHeapReturn freedHeapReturn;
        MediaPlayerRelease::release(m_player);
        delete m_sink;
        m_player = nullptr;
        m_sink = nullptr;
        m_loaded = false;
        m_newestRequest.reset();
        m_servedRequest.reset();
        emit playerChanged(false);
    }
}
