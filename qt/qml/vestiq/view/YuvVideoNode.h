#pragma once

#include <QMatrix4x4>
#include <QSGGeometry>
#include <QSGGeometryNode>
#include <QVideoFrame>

class YuvVideoMaterial;

// A video frame of 8-bit YCbCr 4:2:0 planes drawn in one pass through a YCbCr to RGB matrix of
// our own: the planes are uploaded as they are and the shader applies the matrix. Lives on the
// render thread.
class YuvVideoNode : public QSGGeometryNode
{
public:
    explicit YuvVideoNode(bool interleavedChroma);

    bool interleavedChroma() const { return m_interleavedChroma; }
    // The frame to draw and the matrix from its (Y, Cb, Cr, 1) to (R, G, B, 1).
    void setFrame(const QVideoFrame& frame, const QMatrix4x4& yuvToRgb);
    // Where the picture goes, in the item's coordinates, turned clockwise and mirrored as the
    // frame says.
    void setRect(const QRectF& rect, QVideoFrame::RotationAngle rotation, bool mirrored);

private:
    bool m_interleavedChroma;
    YuvVideoMaterial* m_material;
    QSGGeometry m_geometry;
};
