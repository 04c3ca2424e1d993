#pragma once

#include <QMediaPlayer>
#include <QMetaObject>
#include <QObject>
#include <QTimer>

namespace Vestiq
{
    // Qt 6.4's GStreamer video sink hands each frame to the GUI thread and drops it when that
    // thread does not take it within 300 ms: on a slow or loaded machine, while a page is made.
    // A playing file sends the next frame, but a paused one shows nothing more, so a paused
    // picture the player was asked for (the first frame, a step) could stay missing. The watch
    // asks for it again, until it comes or the player plays or stops.
    //
    // Threads: GUI thread only.
    class PausedFrameWatch : public QObject
    {
    public:
        explicit PausedFrameWatch(QObject* parent = nullptr);

        // The player watched from now on (none: nothing is watched); a watch under way ends.
        void setPlayer(QMediaPlayer* player);

        // The player has just been asked for a picture; only a paused one is watched.
        void expectFrame();

    private:
        void askAgain();

        QMediaPlayer* m_player = nullptr;
        QTimer m_timer;
        // A frame decoded on a loaded machine may take longer than one wait: each wait is twice
        // the one before, so that asking again never keeps a slow frame from ever arriving.
        int m_retries = 0;
        QMetaObject::Connection m_frameArrival;
    };
}
