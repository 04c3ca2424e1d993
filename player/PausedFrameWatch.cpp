#include "PausedFrameWatch.h"

#include <QVideoFrame>
#include <QVideoSink>

#include <chrono>

namespace Vestiq
{
    namespace
    {
        // Longer than the back end takes for a paused frame on an idle machine, so that a frame
        // on its way is seldom asked for twice.
        constexpr std::chrono::milliseconds kFirstWait { 1000 };
        constexpr int kMaxRetries = 4;
    }

    PausedFrameWatch::PausedFrameWatch(QObject* parent) : QObject(parent)
    {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &PausedFrameWatch::askAgain);
    }

    void PausedFrameWatch::setPlayer(QMediaPlayer* player)
    {
        disconnect(m_frameArrival);
        m_timer.stop();
        m_player = player;
    }

    void PausedFrameWatch::expectFrame()
    {
        disconnect(m_frameArrival);
        m_timer.stop();
        QVideoSink* sink = m_player ? m_player->videoSink() : nullptr;
        if (!sink || m_player->playbackState() != QMediaPlayer::PausedState)
            return;
        // A stopping sink announces an empty frame.
        m_frameArrival = connect(sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
            if (!frame.isValid())
                return;
            m_timer.stop();
            disconnect(m_frameArrival);
        });
        m_retries = 0;
        m_timer.start(kFirstWait);
    }

    void PausedFrameWatch::askAgain()
    {
        if (!m_player || m_player->playbackState() != QMediaPlayer::PausedState || !m_player->videoSink()
            || m_retries == kMaxRetries)
        {
            disconnect(m_frameArrival);
            return;
        }
        // The back end ignores a seek to where it stands: a step away and back makes it decode
        // the frame there again.
        const qint64 position = m_player->position();
        m_player->setPosition(position > 0 ? position - 1 : position + 1);
        m_player->setPosition(position);
        m_timer.start(kFirstWait * (1 << ++m_retries));
    }
}
