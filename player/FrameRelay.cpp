/*
 * Forwards frames from one lasting sink to the view sink lent last, over a single connection that
 * each lend replaces.
 */
#include "FrameRelay.h"

namespace Vestiq
{
    FrameRelay::FrameRelay(QObject* parent) : QObject(parent) {}

    void FrameRelay::lend(QObject* output)
    {
        disconnect(m_relay);
        m_output = output;
        auto* viewSink = qobject_cast<QVideoSink*>(output);
        // Looked up by name at run time; if the call fails, the sink stays null and nothing is
        // connected.
        if (!viewSink && output)
            QMetaObject::invokeMethod(output, "videoSink", Q_RETURN_ARG(QVideoSink*, viewSink));
        if (!viewSink)
            return;
        m_relay = connect(&m_sink, &QVideoSink::videoFrameChanged, viewSink, &QVideoSink::setVideoFrame);
        // The signal reports only later frames, so a paused player's picture must be handed over
        // here.
        if (m_sink.videoFrame().isValid())
            viewSink->setVideoFrame(m_sink.videoFrame());
    }
}
