#include "YuvVideoNode.h"

#include "ChromaPairs.h"
#include "TexelsOnPixels.h"

#include <player/VideoPlanes.h>

#include <QSGMaterial>
#include <QSGMaterialShader>
#include <QSGTexture>
#include <QtGui/private/qrhi_p.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>

namespace Vestiq
{
    namespace
    {
        // The shaders' uniform block (shaders/uniforms.glsl), as std140 lays it out.
        struct Uniforms
        {
            float matrix[16];
            float yuvToRgb[16];
            float opacity;
        };
        static_assert(offsetof(Uniforms, yuvToRgb) == 64 && offsetof(Uniforms, opacity) == 128);

        // One plane of a frame on the graphics device, sampled linearly like Qt's own video planes
        // unless its texels land on pixels (YuvVideoMaterial::filterFirstPlane).
        class VideoPlaneTexture : public QSGTexture
        {
        public:
            VideoPlaneTexture()
            {
                setFiltering(QSGTexture::Linear);
                setHorizontalWrapMode(QSGTexture::ClampToEdge);
                setVerticalWrapMode(QSGTexture::ClampToEdge);
            }

            qint64 comparisonKey() const override { return qint64(quintptr(m_texture.get())); }
            QRhiTexture* rhiTexture() const override { return m_texture.get(); }
            QSize textureSize() const override { return m_size; }
            bool hasAlphaChannel() const override { return false; }
            bool hasMipmaps() const override { return false; }

            // Copies the plane's texels into the texture, which is made anew when their size or
            // format changes. A texture the device cannot make is drawn blank.
            void upload(QRhi* rhi, QRhiResourceUpdateBatch* updates, const VideoPlane& plane,
                        QRhiTexture::Format format, int texelBytes)
            {
                if (!m_texture || m_size != plane.size || m_format != format)
                {
                    m_texture.reset(rhi->newTexture(format, plane.size));
                    m_size = plane.size;
                    m_format = format;
                    if (!m_texture->create())
                    {
                        m_texture.reset();
                        return;
                    }
                }
                // The texels are read where the frame holds them, not copied first: the frame stays
                // mapped until the device has taken them (MappedFrame).
                const qsizetype bytes =
                    qsizetype(plane.bytesPerLine) * (plane.size.height() - 1) + plane.size.width() * texelBytes;
                QRhiTextureSubresourceUploadDescription texels(
                    QByteArray::fromRawData(reinterpret_cast<const char*>(plane.bits), bytes));
                texels.setDataStride(quint32(plane.bytesPerLine));
                updates->uploadTexture(m_texture.get(), QRhiTextureUploadDescription({ 0, 0, texels }));
            }

        private:
            // The device releases it once the frames that use it are done.
            std::unique_ptr<QRhiTexture> m_texture;
            QSize m_size;
            QRhiTexture::Format m_format = QRhiTexture::UnknownFormat;
        };

        // The frame whose mapped planes the uploads of the frame being drawn read. The device may
        // read an upload's bytes as late as the end of the drawn frame that records it (OpenGL
        // does): the planes stay mapped until the next upload, or until the material goes, both
        // after that end.
        class MappedFrame
        {
        public:
            MappedFrame() = default;
            MappedFrame(const MappedFrame&) = delete;
            MappedFrame& operator=(const MappedFrame&) = delete;
            ~MappedFrame() { release(); }

            // Maps the frame for reading in place of the last one; false, and nothing mapped, when
            // its planes cannot be read.
            bool map(const QVideoFrame& frame)
            {
                release();
                m_frame = frame;
                if (m_frame.map(QVideoFrame::ReadOnly))
                    return true;
                m_frame = QVideoFrame();
                return false;
            }

            const QVideoFrame& frame() const { return m_frame; }

            void release()
            {
                if (m_frame.isValid())
                    m_frame.unmap();
                m_frame = QVideoFrame();
            }

        private:
            // Valid only while mapped.
            QVideoFrame m_frame;
        };

        // How the shader reads the samples: three planes are drawn as a luma plane and one of
        // chroma pairs (chromaPairs).
        YuvLayout::Packing drawnPacking(YuvLayout::Packing packing)
        {
            return packing == YuvLayout::Planar ? YuvLayout::SemiPlanar : packing;
        }

        QRhiTexture::Format textureFormat(int sampleBytes, int texelSamples)
        {
            switch (texelSamples)
            {
            case 4:
                return QRhiTexture::RGBA8;
            case 2:
                return sampleBytes == 2 ? QRhiTexture::RG16 : QRhiTexture::RG8;
            default:
                return sampleBytes == 2 ? QRhiTexture::R16 : QRhiTexture::R8;
            }
        }
    }

    // The material of a frame: its planes as textures and the matrix that turns their samples
    // into RGB. The frame is uploaded when it is first drawn.
    class YuvVideoMaterial : public QSGMaterial
    {
    public:
        // Each node is drawn on its own, through its whole matrix: where its picture lands on the
        // target decides how its first plane is sampled.
        explicit YuvVideoMaterial(const YuvLayout& layout) : m_layout(layout) { setFlag(RequiresFullMatrix); }

        QSGMaterialType* type() const override
        {
            // One per shader: the shader depends on how the planes hold the samples.
            static std::array<QSGMaterialType, 5> types;
            return &types[drawnPacking(m_layout.packing)];
        }

        QSGMaterialShader* createShader(QSGRendererInterface::RenderMode) const override;

        int compare(const QSGMaterial* other) const override
        {
            const auto* material = static_cast<const YuvVideoMaterial*>(other);
            const qint64 difference = m_textures[0].comparisonKey() - material->m_textures[0].comparisonKey();
            return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
        }

        void setFrame(const QVideoFrame& frame, const QMatrix4x4& yuvToRgb)
        {
            m_frame = frame;
            m_yuvToRgb = yuvToRgb;
        }

        const QMatrix4x4& yuvToRgb() const { return m_yuvToRgb; }

        // Where the node draws the picture, in its item's coordinates.
        void setPlacement(const QRectF& rect, bool quarterTurned)
        {
            m_rect = rect;
            m_quarterTurned = quarterTurned;
        }

        // The first texture holds a sample of every pixel in each layout (luma, luma with chroma,
        // or whole pixels). Where its texels land one on each pixel of the target, it is sampled
        // at the nearest texel, which draws the same picture for less work; elsewhere, and always
        // for the smaller chroma planes, linearly. A layer that copies the picture at another size
        // is a target of its own.
        void filterFirstPlane(const QMatrix4x4& toDevice, QSize targetPixels)
        {
            VideoPlaneTexture& first = m_textures[0];
            first.setFiltering(texelsOnPixels(toDevice, targetPixels, m_rect, first.textureSize(), m_quarterTurned)
                                   ? QSGTexture::Nearest
                                   : QSGTexture::Linear);
        }

        // Luma and chroma lie in textures of their own but for packed pixels. A plane of pixel
        // pairs is sampled twice: as one (luma, chroma) texel per pixel for its luma, and as whole
        // pairs for its chroma, so that each is filtered among its own kind.
        int textureCount() const { return m_layout.packing == YuvLayout::Packed ? 1 : 2; }
        VideoPlaneTexture* texture(int index) { return &m_textures[index]; }

        // Uploads a frame set since the last upload; a frame whose planes cannot be read keeps the
        // last picture.
        void upload(QRhi* rhi, QRhiResourceUpdateBatch* updates)
        {
            if (!m_frame.isValid() || !m_mapped.map(m_frame))
                return;
            if (const std::optional<VideoPlanes> planes = videoPlanes(m_mapped.frame()))
                for (int index = 0; index < textureCount(); ++index)
                {
                    const auto [plane, samples] = texturePlane(*planes, index);
                    m_textures[index].upload(rhi, updates, plane, textureFormat(m_layout.sampleBytes, samples),
                                             m_layout.sampleBytes * samples);
                }
            // Each frame is uploaded once; the textures keep its picture for later frames of the
            // window.
            m_frame = QVideoFrame();
        }

    private:
        // The texels of a texture and the samples that each holds.
        std::pair<VideoPlane, int> texturePlane(const VideoPlanes& planes, int index)
        {
            if (m_layout.packing == YuvLayout::Planar && index == 1)
                return { chromaPairs(planes.planes[1], planes.planes[2], m_chromaPairs), 2 };
            const int planeIndex = m_layout.pairs() ? 0 : index;
            VideoPlane plane = planes.planes[planeIndex];
            const int samples = m_layout.pairs() && index == 0 ? 2 : m_layout.texelSamples(planeIndex);
            plane.size.rwidth() *= m_layout.texelSamples(planeIndex) / samples;
            return { plane, samples };
        }

        YuvLayout m_layout;
        QVideoFrame m_frame;
        MappedFrame m_mapped;
        // Three planes' chroma pairs, read by the uploads as the mapped planes are: rewritten only
        // at the next upload.
        QByteArray m_chromaPairs;
        QMatrix4x4 m_yuvToRgb;
        std::array<VideoPlaneTexture, 2> m_textures;
        QRectF m_rect;
        bool m_quarterTurned = false;
    };

    namespace
    {
        class YuvVideoShader : public QSGMaterialShader
        {
        public:
            explicit YuvVideoShader(YuvLayout::Packing packing)
            {
                setShaderFileName(VertexStage, QStringLiteral(":/qt/qml/vestiq/video/shaders/yuvvideo.vert.qsb"));
                const QString fragment = [packing] {
                    switch (drawnPacking(packing))
                    {
                    case YuvLayout::Packed:
                        return QStringLiteral("packed");
                    case YuvLayout::LumaFirstPairs:
                        return QStringLiteral("lumafirstpairs");
                    case YuvLayout::ChromaFirstPairs:
                        return QStringLiteral("chromafirstpairs");
                    case YuvLayout::Planar:
                    case YuvLayout::SemiPlanar:
                        return QStringLiteral("semiplanar");
                    }
                    Q_UNREACHABLE();
                }();
                setShaderFileName(FragmentStage,
                                  QStringLiteral(":/qt/qml/vestiq/video/shaders/%1.frag.qsb").arg(fragment));
            }

            bool updateUniformData(RenderState& state, QSGMaterial* newMaterial, QSGMaterial*) override
            {
                auto* material = static_cast<YuvVideoMaterial*>(newMaterial);
                // Before the planes are bound: a new frame's textures may be made anew.
                material->upload(state.rhi(), state.resourceUpdateBatch());

                Uniforms uniforms;
                std::memcpy(uniforms.matrix, state.combinedMatrix().constData(), sizeof(uniforms.matrix));
                std::memcpy(uniforms.yuvToRgb, material->yuvToRgb().constData(), sizeof(uniforms.yuvToRgb));
                uniforms.opacity = state.opacity();
                // Opaque unless the picture fades with its page, as Qt's own video material does.
                material->setFlag(QSGMaterial::Blending, uniforms.opacity < 1.0f);
                QByteArray* block = state.uniformData();
                Q_ASSERT(block->size() >= qsizetype(sizeof(Uniforms)));
                std::memcpy(block->data(), &uniforms, sizeof(Uniforms));
                return true;
            }

            void updateSampledImage(RenderState& state, int binding, QSGTexture** texture, QSGMaterial* newMaterial,
                                    QSGMaterial*) override
            {
                auto* material = static_cast<YuvVideoMaterial*>(newMaterial);
                if (binding < 1 || binding > material->textureCount())
                    return;
                // Qt takes the sampler from the texture once this returns, at each drawn frame.
                if (binding == 1)
                    material->filterFirstPlane(state.combinedMatrix(), state.viewportRect().size());
                *texture = material->texture(binding - 1);
            }
        };
    }

    QSGMaterialShader* YuvVideoMaterial::createShader(QSGRendererInterface::RenderMode) const
    {
        return new YuvVideoShader(m_layout.packing);
    }

    YuvVideoNode::YuvVideoNode(QVideoFrameFormat::PixelFormat pixelFormat)
        : m_pixelFormat(pixelFormat), m_material(new YuvVideoMaterial(yuvLayout(pixelFormat).value_or(YuvLayout {}))),
          m_geometry(QSGGeometry::defaultAttributes_TexturedPoint2D(), 4)
    {
        m_geometry.setDrawingMode(QSGGeometry::DrawTriangleStrip);
        setGeometry(&m_geometry);
        setMaterial(m_material);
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
        const std::array<QPointF, 4> positions { rect.topLeft(), rect.bottomLeft(), rect.topRight(),
                                                 rect.bottomRight() };
        QSGGeometry::TexturedPoint2D* vertices = m_geometry.vertexDataAsTexturedPoint2D();
        for (int index = 0; index < 4; ++index)
        {
            const QPointF texture = corners[turned[index]];
            vertices[index].set(float(positions[index].x()), float(positions[index].y()), float(texture.x()),
                                float(texture.y()));
        }
        m_material->setPlacement(rect, rotation == QVideoFrame::Rotation90 || rotation == QVideoFrame::Rotation270);
        markDirty(DirtyGeometry);
    }
}
