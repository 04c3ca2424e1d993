#pragma once

#include "VideoPlaneTexture.h"

#include <QMatrix4x4>
#include <QSGMaterial>
#include <QVideoFrame>

#include <array>

// The material of a YCbCr 4:2:0 frame: its planes as textures and the matrix that turns them
// into RGB. The frame is uploaded when it is first drawn.
class YuvVideoMaterial : public QSGMaterial
{
public:
    explicit YuvVideoMaterial(bool interleavedChroma);

    QSGMaterialType* type() const override;
    QSGMaterialShader* createShader(QSGRendererInterface::RenderMode) const override;
    int compare(const QSGMaterial* other) const override;

    void setFrame(const QVideoFrame& frame, const QMatrix4x4& yuvToRgb);
    const QMatrix4x4& yuvToRgb() const { return m_yuvToRgb; }
    bool crFirst() const { return m_crFirst; }
    // Luma, then Cb and Cr, or the one plane of interleaved chroma.
    VideoPlaneTexture* plane(int index) { return &m_planes[index]; }

    // Uploads a frame set since the last upload; a frame whose planes cannot be read keeps the last picture.
    void upload(QRhi* rhi, QRhiResourceUpdateBatch* updates);

private:
    bool m_interleavedChroma;
    bool m_crFirst = false;
    QVideoFrame m_frame;
    QMatrix4x4 m_yuvToRgb;
    std::array<VideoPlaneTexture, 3> m_planes;
};
