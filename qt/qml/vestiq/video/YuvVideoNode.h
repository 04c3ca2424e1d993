#pragma once

#include <QMatrix4x4>
#include <QSGGeometry>
#include <QSGGeometryNode>
#include <QVideoFrame>

namespace Vestiq
{
    class YuvVideoMaterial;

    // A YCbCr video frame drawn in one pass through a matrix of our own: its planes are uploaded
    // as they are (the two chroma planes of a frame of three as one plane of pairs), and the
    // shader applies the matrix to their samples. Serves one pixel format that the player reads
    // (see yuvLayout). Lives on the render thread.
    class YuvVideoNode : public QSGGeometryNode
    {
    public:
        explicit YuvVideoNode(QVideoFrameFormat::PixelFormat pixelFormat);

        QVideoFrameFormat::PixelFormat pixelFormat() const { return m_pixelFormat; }
        // The frame to draw and the matrix from its samples (see yuvToRgb) to (R, G, B, 1).
        void setFrame(const QVideoFrame& frame, const QMatrix4x4& yuvToRgb);
        // Where the picture goes, in the item's coordinates, turned clockwise and mirrored as the
        // frame says.
        void setRect(const QRectF& rect, QVideoFrame::RotationAngle rotation, bool mirrored);

    private:
        QVideoFrameFormat::PixelFormat m_pixelFormat;
        YuvVideoMaterial* m_material;
        QSGGeometry m_geometry;
    };
}
