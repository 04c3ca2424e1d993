#pragma once

#include <chrono>
#include <functional>

class QMediaPlayer;
typedef struct _GstElement GstElement;

// Media players whose GStreamer pipelines may be stopped without waiting for them. Qt 6.4's
// back end stops a pipeline on the player's own thread and waits for every streaming thread of
// it: a demuxer going through a `moov` of millions of boxes, or a read of a disk that stopped
// answering, held the GUI thread for minutes when the player was given another file or
// destroyed. A player let go here has its pipeline brought to NULL on a thread of its own, once
// an end of stream that one of its decoders is emptying itself for has been dealt with; the
// player's thread waits for that only up to a deadline, and a player whose pipeline has not
// stopped by then is destroyed on its thread once it has.
//
// Threads: a player is made, let go and destroyed on its own thread (the GUI thread or a worker
// with an event loop); stillStopping() on any thread.
namespace Vestiq::MediaPlayerRelease
{
    // The deadline that keeps the GUI responsive, also at the end of the program: a pipeline
    // that stops at all stops well within it on an idle machine.
    constexpr std::chrono::milliseconds kStopDeadline { 300 };

    // Makes a media player with `make`, on this thread, and keeps the pipeline that its back end
    // makes with it, so that release() can stop it.
    QMediaPlayer* make(const std::function<QMediaPlayer*()>& make);

    // The pipeline that the player's back end made with it, for as long as the player exists;
    // none for a player not made here or of another back end.
    GstElement* pipelineOf(QMediaPlayer* player);

    // Lets the player go: nothing it says reaches anyone any more, and it gives back its outputs
    // at once, without waiting for its pipeline. The pipeline is brought to NULL on a thread of
    // its own; the player is destroyed here when that is done within `deadline`, else on its
    // thread when it is done (never, when that thread's event loop has ended by then: a stopped
    // pipeline is left for the end of the process). Whether the pipeline stopped in time.
    bool release(QMediaPlayer* player, std::chrono::milliseconds deadline = kStopDeadline);

    // Brings the pipelines of every player made and not let go to NULL, as release() does but
    // without destroying the players, and waits for them up to the deadline: for the end of the
    // program, which then ends without destroying anything. Whether all stopped in time. Threads:
    // the GUI thread.
    bool stopAll(std::chrono::milliseconds deadline = kStopDeadline);

    // Whether a pipeline let go is still stopping: the process must then not end with the
    // clean-up of static objects, which its threads may still use.
    bool stillStopping();
}
