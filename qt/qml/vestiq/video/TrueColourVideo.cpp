#include "TrueColourVideo.h"

#include "YuvVideoNode.h"

#include <player/VideoPlanes.h>
#include <properties/PropertyWrites.h>

namespace Vestiq
{
    TrueColourVideo::TrueColourVideo(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents); }

    void TrueColourVideo::setVideoSink(QVideoSink* videoSink)
    {
        if (videoSink == m_videoSink)
            return;
        if (m_videoSink)
            disconnect(m_videoSink, nullptr, this, nullptr);
        m_videoSink = videoSink;
        // The back end hands frames over on its own thread, holding the sink's lock.
        if (m_videoSink)
            connect(m_videoSink, &QVideoSink::videoFrameChanged, this, &TrueColourVideo::takeFrame,
                    Qt::QueuedConnection);
        emit videoSinkChanged();
    }

    void TrueColourVideo::setFileColours(const FileColours& fileColours)
    {
        if (assignChanged(this, m_fileColours, fileColours, &TrueColourVideo::fileColoursChanged))
            updateColours();
    }

    void TrueColourVideo::takeFrame(const QVideoFrame& frame)
    {
        // Only a new description of the frames changes their colours, not each frame.
        const QVideoFrameFormat format = frame.surfaceFormat();
        if (frame.isValid()
            && (format.pixelFormat() != m_drawn.pixelFormat() || format.colorSpace() != m_drawn.colorSpace()
                || format.colorRange() != m_drawn.colorRange() || format.frameSize() != m_drawn.frameSize()))
        {
            m_drawn = format;
            updateColours();
        }
        if (!m_active)
            return;
        // An invalid frame (the player stopped) clears the picture, as it does the video output's.
        m_frame = frame;
        m_frameChanged = true;
        update();
    }

    void TrueColourVideo::updateColours()
    {
        const QVideoFrameFormat truth = trueFormat(m_drawn, m_fileColours);
        m_yuvToRgb = yuvToRgb(truth);
        const bool active = m_drawn.isValid() && yuvLayout(m_drawn.pixelFormat()) && !drawnExactly(m_drawn, truth);
        if (!active)
            m_frame = QVideoFrame();
        // What GStreamer negotiates may change with the machine's load: the log says what came,
        // once for each new description of the frames or of the file.
        if (m_drawn.isValid())
        {
            const auto range = [](const QVideoFrameFormat& format) {
                return format.colorRange() == QVideoFrameFormat::ColorRange_Full ? "full range" : "video range";
            };
            qDebug() << "Video frames" << m_drawn.pixelFormat() << m_drawn.frameSize() << "described as"
                     << m_drawn.colorSpace() << range(m_drawn) << "drawn as" << truth.colorSpace() << range(truth)
                     << "by" << (active ? "the player" : "Qt");
        }
        m_frameChanged = true;
        assignChanged(this, m_active, active, &TrueColourVideo::activeChanged);
        update();
    }

    // Called on the render thread while the GUI thread waits.
    QSGNode* TrueColourVideo::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
    {
        auto* node = static_cast<YuvVideoNode*>(oldNode);
        if (node && (!m_active || !m_frame.isValid() || node->pixelFormat() != m_frame.pixelFormat()))
        {
            delete node;
            node = nullptr;
        }
        if (!m_active || !m_frame.isValid())
            return nullptr;
        // A new node (the window may have let its nodes go) starts from the frame held.
        if (!node)
        {
            node = new YuvVideoNode(m_frame.pixelFormat());
            m_frameChanged = true;
        }
        if (m_frameChanged)
        {
            node->setFrame(m_frame, m_yuvToRgb);
            m_frameChanged = false;
        }

        const bool turned =
            m_frame.rotationAngle() == QVideoFrame::Rotation90 || m_frame.rotationAngle() == QVideoFrame::Rotation270;
        const QSizeF picture = turned ? m_frame.size().transposed() : m_frame.size();
        const QSizeF fitted = picture.scaled(size(), Qt::KeepAspectRatio);
        const QRectF rect(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
        node->setRect(rect, m_frame.rotationAngle(), m_frame.mirrored());
        return node;
    }
}
