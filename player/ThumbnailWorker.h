#pragma once

#include "PreviewBasis.h"
#include "VideoColours.h"

#include <videoparser/OpenVideoFile.h>

#include <QImage>
#include <QMediaPlayer>
#include <QObject>
#include <QSize>

#include <atomic>
#include <chrono>
#include <optional>

class QTimer;
class QVideoFrame;
class QVideoSink;

namespace Vestiq
{
    // Decodes preview frames with a media player of its own, on a thread of its own (which its
    // thumbnail controller owns), so that seeking for previews never disturbs playback. It is
    // reached only by queued calls and answers only by signals.
    //
    // The player costs a decoder and its buffers, so it exists only while previews are asked
    // for: it opens the source on the first request and is let go soon after the pointer left the
    // bars, after a period without requests, and when the source changes.
    //
    // One request is served at a time. Requests that arrive meanwhile, or while the player opens
    // the file, replace each other, and only the newest is served next: a pointer moving over
    // the timeline cannot queue up seeks, and a pointer at rest always gets its answer.
    class ThumbnailWorker : public QObject
    {
        Q_OBJECT

    public:
        // Frames are kept at most imageBox large, keeping their aspect: a preview shows a video
        // at a fraction of its size, and a 1080p picture kept whole held 15-24 MiB more in the
        // window (its image and its texture).
        ThumbnailWorker(std::chrono::milliseconds idleRelease, QSize imageBox);
        ~ThumbnailWorker() override;

        // Any thread, before queueing setVideoFile or shutdown: a box check under way stops at its
        // next box, since what it checks is no longer wanted.
        void announceChange();
        // Opened on the next request; a player of another file is let go. The worker holds the
        // file for as long as it is its source. Each call follows one announceChange().
        Q_INVOKABLE void setVideoFile(TavroParser::OpenVideoFile file);
        // What the run that accepted the file read of it, for the file set last; dropped with it.
        void setBasis(PreviewBasis basis);
        // Seeks to the media time and plays until the frame of that time arrives.
        Q_INVOKABLE void generateThumbnail(qint64 position);
        // The pointer left the timeline's bars: unless a request comes within 3 s, the player is let
        // go and what it held goes back to the system. The next preview opens the file again.
        Q_INVOKABLE void previewsLeft();
        // Lets the player go (waiting for its pipeline up to a deadline), then ends the thread. Follows
        // announceChange(), like setVideoFile.
        Q_INVOKABLE void shutdown();

    signals:
        // The frame's own media time, or the player's position for a frame without one.
        void thumbnailReady(QImage image, qulonglong ts);
        void videoSizeChanged(QSize videoSize);
        // The player was made (true) or let go (false).
        void playerChanged(bool exists);

    private:
        void initPlayer();
        void takeMediaStatus(QMediaPlayer::MediaStatus status);
        void serveNewest();
        void processFrame(const QVideoFrame& frame);
        // Lets the player go unless a request is under way; then `retry` starts again.
        void releaseWhenIdle(QTimer* retry);
        void releasePlayer();

        TavroParser::OpenVideoFile m_videoFile;
        std::optional<PreviewBasis> m_basis;
        // What the file says of its colours, read when it is opened.
        FileColours m_fileColours;
        QMediaPlayer* m_player = nullptr;
        QVideoSink* m_sink = nullptr;
        // A seek that brings no frame for a while (past the end, a broken file) must not hold
        // back the requests after it.
        QTimer* m_frameTimeout = nullptr;
        QTimer* m_idleTimeout = nullptr;
        QTimer* m_leftRelease = nullptr;
        const QSize m_imageBox;
        // The player has opened the source: seeks asked for before are lost.
        bool m_loaded = false;
        // The parser refused the source or the player cannot open it: requests are dropped until
        // the player would be let go, and the next request after that tries again.
        bool m_unplayable = false;
        // Source changes and the shutdown announced and not yet handled here.
        std::atomic<int> m_changesOnTheirWay = 0;
        std::optional<qint64> m_newestRequest;
        // The media time of the frame on its way.
        std::optional<qint64> m_servedRequest;
        int m_seeksLeft = 0;
    };
}
