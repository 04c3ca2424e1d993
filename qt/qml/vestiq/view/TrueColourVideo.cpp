/*
 * Turns the frames of a sink into a scene graph node in two stages. On the GUI thread takeFrame
 * keeps the newest frame, while updateColours works out the matrix and whether the item draws at
 * all. At the next sync updatePaintNode hands both to a YuvVideoNode and fits the picture into the
 * item. The flag m_frameChanged joins the stages: the GUI side sets it, and the node's update
 * clears it.
 */
#include "TrueColourVideo.h"

#include "YuvVideoNode.h"

#include <player/PlayerController.h>
#include <player/PropertyWrites.h>
#include <player/VideoPlanes.h>

TrueColourVideo::TrueColourVideo(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents); }

QObject* TrueColourVideo::playerCtrl() const { return m_playerCtrl; }

void TrueColourVideo::setPlayerCtrl(QObject* playerCtrl)
{
    // An object of another type counts as no player.
    auto* controller = qobject_cast<Vestiq::PlayerController*>(playerCtrl);
    if (controller == m_playerCtrl)
        return;
    if (m_playerCtrl)
        disconnect(m_playerCtrl, nullptr, this, nullptr);
    m_playerCtrl = controller;
    // The file's colours are read with its other device information.
    if (m_playerCtrl)
        connect(m_playerCtrl, &Vestiq::PlayerController::deviceInfoReadyChanged, this, &TrueColourVideo::updateColours);
    emit playerCtrlChanged();
    // The new player may have read its file before the connection was made, so its signal is not
    // waited for.
    updateColours();
}

void TrueColourVideo::setVideoSink(QVideoSink* videoSink)
{
    if (videoSink == m_videoSink)
        return;
    if (m_videoSink)
        disconnect(m_videoSink, nullptr, this, nullptr);
    m_videoSink = videoSink;
    // The back end hands frames over on its own thread, holding the sink's lock.
    if (m_videoSink)
        connect(m_videoSink, &QVideoSink::videoFrameChanged, this, &TrueColourVideo::takeFrame, Qt::QueuedConnection);
    emit videoSinkChanged();
}

void TrueColourVideo::takeFrame(const QVideoFrame& frame)
{
    // Only a new description of the frames changes their colours, not each frame.
    const QVideoFrameFormat format = frame.surfaceFormat();
    // Width, rotation and mirroring are left out: updatePaintNode reads them from the frame
    // itself.
    if (frame.isValid()
        && (format.pixelFormat() != m_drawn.pixelFormat() || format.colorSpace() != m_drawn.colorSpace()
            || format.colorRange() != m_drawn.colorRange() || format.frameHeight() != m_drawn.frameHeight()))
    {
        m_drawn = format;
        updateColours();
    }
    // Tested after the update above, so that the frame that makes the item active is also the
    // first one drawn.
    if (!m_active)
        return;
    // An invalid frame (the player stopped) clears the picture, as it does the video output's.
    m_frame = frame;
    m_frameChanged = true;
    update();
}

void TrueColourVideo::updateColours()
{
    const Vestiq::FileColours file = m_playerCtrl ? m_playerCtrl->fileColours() : Vestiq::FileColours {};
    const QVideoFrameFormat truth = Vestiq::trueFormat(m_drawn, file);
    m_yuvToRgb = Vestiq::yuvToRgb(truth);
    const bool active =
        m_drawn.isValid() && Vestiq::isYuv420(m_drawn.pixelFormat()) && !Vestiq::drawnExactly(m_drawn, truth);
    if (!active)
        m_frame = QVideoFrame();
    // Set even when the frame is the same, since the node takes a new matrix only together with a
    // frame.
    m_frameChanged = true;
    Vestiq::assignChanged(this, m_active, active, &TrueColourVideo::activeChanged);
    update();
}

// Called on the render thread while the GUI thread waits.
QSGNode* TrueColourVideo::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    auto* node = static_cast<YuvVideoNode*>(oldNode);
    const bool interleaved = m_frame.pixelFormat() == QVideoFrameFormat::Format_NV12
        || m_frame.pixelFormat() == QVideoFrameFormat::Format_NV21;
    // A node is built for one chroma layout, so a change of layout needs a new one.
    if (!m_active || !m_frame.isValid() || (node && node->interleavedChroma() != interleaved))
    {
        delete node;
        node = nullptr;
        if (!m_active || !m_frame.isValid())
            return nullptr;
    }
    if (!node)
        node = new YuvVideoNode(interleaved);
    // Resizing also leads here, and must not upload the same frame again.
    if (m_frameChanged)
    {
        node->setFrame(m_frame, m_yuvToRgb);
        m_frameChanged = false;
    }

    const bool turned =
        m_frame.rotationAngle() == QVideoFrame::Rotation90 || m_frame.rotationAngle() == QVideoFrame::Rotation270;
    // A 1920x1080 frame turned by 90 degrees counts as 1080x1920; in an item of 1280x720 it is
    // fitted to 405x720 and starts at x = 437.5, y = 0.
    const QSizeF picture = turned ? m_frame.size().transposed() : m_frame.size();
    const QSizeF fitted = picture.scaled(size(), Qt::KeepAspectRatio);
    const QRectF rect(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    node->setRect(rect, m_frame.rotationAngle(), m_frame.mirrored());
    return node;
}
