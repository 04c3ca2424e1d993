#pragma once

#include <QSGTexture>

#include <memory>

class QRhiTexture;

// One plane of a video frame on the graphics device: one byte per texel, or two for a plane of
// interleaved chroma. Sampled linearly, like Qt's own video planes.
class VideoPlaneTexture : public QSGTexture
{
public:
    VideoPlaneTexture();
    ~VideoPlaneTexture() override;

    qint64 comparisonKey() const override;
    QRhiTexture* rhiTexture() const override;
    QSize textureSize() const override { return m_size; }
    bool hasAlphaChannel() const override { return false; }
    bool hasMipmaps() const override { return false; }

    // Copies `size` texels from rows of `bytesPerLine` bytes into the texture, which is made
    // anew when its size or texel changes. A texture the device cannot make is drawn blank.
    void upload(QRhi* rhi, QRhiResourceUpdateBatch* updates, const uchar* bits, int bytesPerLine, QSize size,
                int texelBytes);

private:
    std::unique_ptr<QRhiTexture> m_texture;
    QSize m_size;
    int m_texelBytes = 0;
};
