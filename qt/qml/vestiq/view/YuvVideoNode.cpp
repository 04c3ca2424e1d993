/*
 * Draws a video frame as a strip of four vertices: the frame and its matrix go to the material,
 * the corner mapping goes into the geometry, and each setter marks dirty just the part it changed.
 */
#include "YuvVideoNode.h"

#include "YuvVideoMaterial.h"

#include <array>

YuvVideoNode::YuvVideoNode(bool interleavedChroma)
    : m_interleavedChroma(interleavedChroma), m_material(new YuvVideoMaterial(interleavedChroma)),
      m_geometry(QSGGeometry::defaultAttributes_TexturedPoint2D(), 4)
{
    m_geometry.setDrawingMode(QSGGeometry::DrawTriangleStrip);
    setGeometry(&m_geometry);
    setMaterial(m_material);
    // The node deletes the material, which was made with new; the geometry is a member, so
    // OwnsGeometry must stay unset.
    setFlag(OwnsMaterial);
}

void YuvVideoNode::setFrame(const QVideoFrame& frame, const QMatrix4x4& yuvToRgb)
{
    m_material->setFrame(frame, yuvToRgb);
    markDirty(DirtyMaterial);
}

void YuvVideoNode::setRect(const QRectF& rect, QVideoFrame::RotationAngle rotation, bool mirrored)
{
    // The picture's corners in strip order (top left, bottom left, top right, bottom right); a
    // quarter turn clockwise shows the picture's bottom left corner at the top left.
    std::array<QPointF, 4> corners { QPointF(0, 0), QPointF(0, 1), QPointF(1, 0), QPointF(1, 1) };
    if (mirrored)
        for (QPointF& corner : corners)
            corner.setX(1 - corner.x());
    const std::array<int, 4> turned = [rotation]() -> std::array<int, 4> {
        switch (rotation)
        {
        case QVideoFrame::Rotation90:
            return { 1, 3, 0, 2 };
        case QVideoFrame::Rotation180:
            return { 3, 2, 1, 0 };
        case QVideoFrame::Rotation270:
            return { 2, 0, 3, 1 };
        default:
            return { 0, 1, 2, 3 };
        }
    }();
    const std::array<QPointF, 4> positions { rect.topLeft(), rect.bottomLeft(), rect.topRight(), rect.bottomRight() };
    QSGGeometry::TexturedPoint2D* vertices = m_geometry.vertexDataAsTexturedPoint2D();
    for (int index = 0; index < 4; ++index)
    {
        // turned[index] names the picture corner shown at that corner of the rectangle. At
        // Rotation90 the top left vertex takes corner 1, (0, 1); mirrored, that corner is already
        // (1, 1), so the mirroring comes before the turn.
        const QPointF texture = corners[turned[index]];
        vertices[index].set(float(positions[index].x()), float(positions[index].y()), float(texture.x()),
                            float(texture.y()));
    }
    markDirty(DirtyGeometry);
}
