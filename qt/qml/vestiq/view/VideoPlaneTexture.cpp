#include "VideoPlaneTexture.h"

#include <QtGui/private/qrhi_p.h>

VideoPlaneTexture::VideoPlaneTexture()
{
    setFiltering(QSGTexture::Linear);
    setHorizontalWrapMode(QSGTexture::ClampToEdge);
    setVerticalWrapMode(QSGTexture::ClampToEdge);
}

// The device releases it once the frames that use it are done.
VideoPlaneTexture::~VideoPlaneTexture() = default;

qint64 VideoPlaneTexture::comparisonKey() const { return qint64(quintptr(m_texture.get())); }

QRhiTexture* VideoPlaneTexture::rhiTexture() const { return m_texture.get(); }

void VideoPlaneTexture::upload(QRhi* rhi, QRhiResourceUpdateBatch* updates, const uchar* bits, int bytesPerLine,
                               QSize size, int texelBytes)
{
    if (!m_texture || m_size != size || m_texelBytes != texelBytes)
    {
        m_texture.reset(rhi->newTexture(texelBytes == 2 ? QRhiTexture::RG8 : QRhiTexture::R8, size));
        m_size = size;
        m_texelBytes = texelBytes;
        if (!m_texture->create())
        {
            m_texture.reset();
            return;
        }
    }
    // The description copies the bytes, so the frame may be unmapped once all planes are given.
    const int bytes = bytesPerLine * (size.height() - 1) + size.width() * texelBytes;
    QRhiTextureSubresourceUploadDescription plane(bits, bytes);
    plane.setDataStride(quint32(bytesPerLine));
    updates->uploadTexture(m_texture.get(), QRhiTextureUploadDescription({ 0, 0, plane }));
}
