/*
 * Keeps the matrix that corrects a sink's colours, and whether it is needed at all. Two things
 * lead to a new calculation: the controller, when it is replaced or its device information
 * changes, and a frame whose description differs from the one kept in m_drawn.
 */
#include "VideoColourCorrection.h"

#include "PlayerController.h"
#include "PropertyWrites.h"

namespace Vestiq
{
    QObject* VideoColourCorrection::playerCtrl() const { return m_playerCtrl; }

    void VideoColourCorrection::setPlayerCtrl(QObject* playerCtrl)
    {
        // An object of another class becomes null here and counts as no controller.
        auto* controller = qobject_cast<PlayerController*>(playerCtrl);
        if (controller == m_playerCtrl)
            return;
        if (m_playerCtrl)
            disconnect(m_playerCtrl, nullptr, this, nullptr);
        m_playerCtrl = controller;
        // The file's colours are read with its other device information.
        if (m_playerCtrl)
            connect(m_playerCtrl, &PlayerController::deviceInfoReadyChanged, this, &VideoColourCorrection::update);
        emit playerCtrlChanged();
        update();
    }

    void VideoColourCorrection::setVideoSink(QVideoSink* videoSink)
    {
        if (videoSink == m_videoSink)
            return;
        if (m_videoSink)
            disconnect(m_videoSink, nullptr, this, nullptr);
        m_videoSink = videoSink;
        // The back end hands frames over on its own thread, holding the sink's lock.
        if (m_videoSink)
            connect(m_videoSink, &QVideoSink::videoFrameChanged, this, &VideoColourCorrection::takeFrame,
                    Qt::QueuedConnection);
        emit videoSinkChanged();
    }

    // Only a new description of the frames changes the correction, not each frame.
    void VideoColourCorrection::takeFrame(const QVideoFrame& frame)
    {
        const QVideoFrameFormat format = frame.surfaceFormat();
        // The height counts because a frame without a colour space is taken as BT.709 above 576
        // lines and as BT.601 otherwise.
        if (!frame.isValid()
            || (format.colorSpace() == m_drawn.colorSpace() && format.colorRange() == m_drawn.colorRange()
                && format.frameHeight() == m_drawn.frameHeight()))
            return;
        m_drawn = format;
        update();
    }

    void VideoColourCorrection::update()
    {
        const FileColours file = m_playerCtrl ? m_playerCtrl->fileColours() : FileColours {};
        // Until a valid frame has come there is nothing to correct, so the matrix is the identity
        // and the correction is inactive.
        const QMatrix4x4 correction =
            m_drawn.isValid() ? colourCorrection(m_drawn, trueFormat(m_drawn, file)) : QMatrix4x4 {};
        assignChanged(this, m_correction, correction, &VideoColourCorrection::correctionChanged);
        assignChanged(this, m_active, !correction.isIdentity(), &VideoColourCorrection::activeChanged);
    }
}
