/*
 * Draws a video frame by uploading its planes as textures and giving the shader a colour matrix
 * for their samples. setFrame only stores the frame; the upload waits until updateUniformData runs
 * for the next drawing, ahead of updateSampledImage, which binds the resulting textures. Which of
 * Cr and Cb comes first is settled in two ways: separate planes are swapped during the upload,
 * while interleaved pairs stay as they are and the shader is told through a uniform.
 */
#include "YuvVideoMaterial.h"

#include <player/VideoPlanes.h>

#include <QSGMaterialShader>
#include <QtGui/private/qrhi_p.h>

#include <cstring>

namespace
{
    // The uniform block of the shaders: the item's matrix, the colour matrix, the opacity and
    // whether interleaved chroma holds Cr first.
    constexpr int kMatrixOffset = 0;
    // A 4x4 matrix of floats takes 64 bytes, so the second starts at 64 and the opacity at 128.
    // These offsets must match the block declared in the shaders.
    constexpr int kColoursOffset = 64;
    constexpr int kOpacityOffset = 128;
    constexpr int kCrFirstOffset = 132;

    class YuvVideoShader : public QSGMaterialShader
    {
    public:
        explicit YuvVideoShader(bool interleavedChroma)
        {
            setShaderFileName(VertexStage, QStringLiteral(":/qt/qml/vestiq/view/shaders/yuvvideo.vert.qsb"));
            setShaderFileName(FragmentStage,
                              interleavedChroma
                                  ? QStringLiteral(":/qt/qml/vestiq/view/shaders/yuvvideo_interleaved.frag.qsb")
                                  : QStringLiteral(":/qt/qml/vestiq/view/shaders/yuvvideo_planar.frag.qsb"));
        }

        bool updateUniformData(RenderState& state, QSGMaterial* newMaterial, QSGMaterial*) override
        {
            auto* material = static_cast<YuvVideoMaterial*>(newMaterial);
            // Before the planes are bound: a new frame's textures may be made anew.
            material->upload(state.rhi(), state.resourceUpdateBatch());

            QByteArray* block = state.uniformData();
            const QMatrix4x4 matrix = state.combinedMatrix();
            const float opacity = state.opacity();
            // Opaque unless the picture fades with its page, as Qt's own video material does.
            material->setFlag(QSGMaterial::Blending, opacity < 1.0f);
            // Read after the upload, which sets it from the new frame.
            const float crFirst = material->crFirst() ? 1.0f : 0.0f;
            // QMatrix4x4 stores its floats column by column, as the uniform block expects, so the
            // bytes are copied without transposing.
            std::memcpy(block->data() + kMatrixOffset, matrix.constData(), 64);
            std::memcpy(block->data() + kColoursOffset, material->yuvToRgb().constData(), 64);
            std::memcpy(block->data() + kOpacityOffset, &opacity, 4);
            std::memcpy(block->data() + kCrFirstOffset, &crFirst, 4);
            return true;
        }

        void updateSampledImage(RenderState&, int binding, QSGTexture** texture, QSGMaterial* newMaterial,
                                QSGMaterial*) override
        {
            auto* material = static_cast<YuvVideoMaterial*>(newMaterial);
            // Bindings 1 to 3 stand for planes 0 to 2; the texture of another binding is left
            // untouched.
            if (binding >= 1 && binding <= 3)
                *texture = material->plane(binding - 1);
        }
    };
}

YuvVideoMaterial::YuvVideoMaterial(bool interleavedChroma) : m_interleavedChroma(interleavedChroma) {}

QSGMaterialType* YuvVideoMaterial::type() const
{
    // Qt tells materials apart by the address of their type, and each type here goes with one
    // fragment shader.
    static QSGMaterialType planar, interleaved;
    return m_interleavedChroma ? &interleaved : &planar;
}

QSGMaterialShader* YuvVideoMaterial::createShader(QSGRendererInterface::RenderMode) const
{
    return new YuvVideoShader(m_interleavedChroma);
}

int YuvVideoMaterial::compare(const QSGMaterial* other) const
{
    const auto* material = static_cast<const YuvVideoMaterial*>(other);
    const qint64 difference = m_planes[0].comparisonKey() - material->m_planes[0].comparisonKey();
    // Reduced to a sign, because a 64-bit difference may not fit the int returned.
    return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

void YuvVideoMaterial::setFrame(const QVideoFrame& frame, const QMatrix4x4& yuvToRgb)
{
    m_frame = frame;
    m_yuvToRgb = yuvToRgb;
}

void YuvVideoMaterial::upload(QRhi* rhi, QRhiResourceUpdateBatch* updates)
{
    // A frame that cannot be mapped stays set and is tried again at the next drawing, with the
    // last picture still shown.
    if (!m_frame.isValid() || !m_frame.map(QVideoFrame::ReadOnly))
        return;
    if (const std::optional<Vestiq::VideoPlanes> planes = Vestiq::videoPlanes(m_frame))
    {
        m_crFirst = planes->crFirst;
        for (int index = 0; index < planes->count; ++index)
        {
            // Planar chroma is bound Cb first.
            const int from = !planes->interleavedChroma() && planes->crFirst && index > 0 ? 3 - index : index;
            // With Cr first, texture 1 takes plane 3 - 1 = 2 and texture 2 takes plane 1; luma
            // stays at 0.
            const Vestiq::VideoPlane& plane = planes->planes[from];
            m_planes[index].upload(rhi, updates, plane.bits, plane.bytesPerLine, plane.size,
                                   index > 0 && planes->interleavedChroma() ? 2 : 1);
        }
    }
    // The uploads hold their own copies of the bytes by now, so the mapping can end before the
    // device takes them.
    m_frame.unmap();
    // Each frame is uploaded once; the textures keep its picture for later frames of the window.
    m_frame = QVideoFrame();
}
