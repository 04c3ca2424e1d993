#include "VideoColours.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Vestiq
{
    namespace
    {
        using Format = QVideoFrameFormat;

        // The luma weights of red and blue.
        struct LumaWeights
        {
            float red;
            float blue;
        };

        Format::ColorSpace resolvedSpace(const Format& format)
        {
            if (format.colorSpace() != Format::ColorSpace_Undefined)
                return format.colorSpace();
            return format.frameHeight() > 576 ? Format::ColorSpace_BT709 : Format::ColorSpace_BT601;
        }

        LumaWeights weightsOf(Format::ColorSpace space)
        {
            switch (space)
            {
            case Format::ColorSpace_BT601:
                return { 0.299f, 0.114f };
            case Format::ColorSpace_BT2020:
                return { 0.2627f, 0.0593f };
            case Format::ColorSpace_AdobeRgb:
                return { 0.212f, 0.087f };
            default:
                return { 0.2126f, 0.0722f };
            }
        }

        bool isFullRange(const Format& format) { return format.colorRange() == Format::ColorRange_Full; }

        // Qt 6.4's tables for the descriptions it gets wrong, or nothing where its table is exact.
        std::optional<QMatrix4x4> faultyDrawnMatrix(const Format& format)
        {
            const Format::ColorSpace space = resolvedSpace(format);
            const bool full = isFullRange(format);
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 1)
            // The chroma coefficients of the green row are swapped (mended in Qt 6.5.1).
            if (space == Format::ColorSpace_BT709 && !full)
                return QMatrix4x4(1.1644f, 0.000f, 1.7928f, -0.9731f, 1.1644f, -0.5329f, -0.2132f, 0.3015f, 1.1644f,
                                  2.1124f, 0.000f, -1.1335f, 0.0f, 0.000f, 0.000f, 1.0000f);
#endif
#if QT_VERSION < QT_VERSION_CHECK(6, 6, 1)
            // The red row's offset has two digits swapped (mended in Qt 6.6.1).
            if (space == Format::ColorSpace_BT709 && full)
                return QMatrix4x4(1.f, 0.000f, 1.5748f, -0.8774f, 1.f, -0.187324f, -0.468124f, 0.327724f, 1.f, 1.8556f,
                                  0.000f, -0.9278f, 0.0f, 0.000f, 0.000f, 1.0000f);
#endif
            // Red and blue take each other's chroma weights, and green the wrong ones; no Qt
            // release has mended this table yet.
            if (space == Format::ColorSpace_BT601 && full)
                return QMatrix4x4(1.f, 0.000f, 1.772f, -0.886f, 1.f, -0.1646f, -0.57135f, 0.36795f, 1.f, 1.42f, 0.000f,
                                  -0.71f, 0.0f, 0.000f, 0.000f, 1.0000f);
            return std::nullopt;
        }

        uchar toByte(float value) { return static_cast<uchar>(std::clamp(std::lround(value * 255.0f), 0L, 255L)); }
    }

    FileColours fileColours(int matrixCoefficients, bool fullRange)
    {
        FileColours colours;
        switch (matrixCoefficients)
        {
        case 1:
            colours.space = Format::ColorSpace_BT709;
            break;
        case 5:
        case 6:
            colours.space = Format::ColorSpace_BT601;
            break;
        case 9:
        case 10:
            colours.space = Format::ColorSpace_BT2020;
            break;
        default:
            // Unspecified or a matrix the player does not draw: the frame's own description holds.
            return colours;
        }
        colours.range = fullRange ? Format::ColorRange_Full : Format::ColorRange_Video;
        return colours;
    }

    QVideoFrameFormat trueFormat(QVideoFrameFormat frameFormat, const FileColours& file)
    {
        if (file.space != Format::ColorSpace_Undefined)
            frameFormat.setColorSpace(file.space);
        if (file.range != Format::ColorRange_Unknown)
            frameFormat.setColorRange(file.range);
        return frameFormat;
    }

    QMatrix4x4 yuvToRgb(const QVideoFrameFormat& format)
    {
        const LumaWeights k = weightsOf(resolvedSpace(format));
        const float green = 1.0f - k.red - k.blue;
        // Video range puts black at 16 and white at 235, chroma between 16 and 240, of 255.
        const bool full = isFullRange(format);
        const float lumaScale = full ? 1.0f : 255.0f / 219.0f;
        const float chromaScale = full ? 1.0f : 255.0f / 224.0f;
        const float lumaOffset = full ? 0.0f : 16.0f / 255.0f;
        const float chromaOffset = 128.0f / 255.0f;

        const float rFromCr = 2.0f * (1.0f - k.red) * chromaScale;
        const float bFromCb = 2.0f * (1.0f - k.blue) * chromaScale;
        const float gFromCb = -2.0f * k.blue * (1.0f - k.blue) / green * chromaScale;
        const float gFromCr = -2.0f * k.red * (1.0f - k.red) / green * chromaScale;
        const float y0 = -lumaScale * lumaOffset;
        return QMatrix4x4(lumaScale, 0.0f, rFromCr, y0 - rFromCr * chromaOffset, lumaScale, gFromCb, gFromCr,
                          y0 - (gFromCb + gFromCr) * chromaOffset, lumaScale, bFromCb, 0.0f,
                          y0 - bFromCb * chromaOffset, 0.0f, 0.0f, 0.0f, 1.0f);
    }

    QMatrix4x4 drawnYuvToRgb(const QVideoFrameFormat& format)
    {
        return faultyDrawnMatrix(format).value_or(yuvToRgb(format));
    }

    QMatrix4x4 colourCorrection(const QVideoFrameFormat& drawn, const QVideoFrameFormat& truth)
    {
        const bool sameDescription =
            resolvedSpace(drawn) == resolvedSpace(truth) && isFullRange(drawn) == isFullRange(truth);
        if (sameDescription && !faultyDrawnMatrix(drawn))
            return {};
        return yuvToRgb(truth) * drawnYuvToRgb(drawn).inverted();
    }

    QImage frameImage(const QVideoFrame& frame, const FileColours& file)
    {
        const QVideoFrameFormat::PixelFormat pixels = frame.pixelFormat();
        const bool planar = pixels == Format::Format_YUV420P || pixels == Format::Format_YV12;
        const bool semiPlanar = pixels == Format::Format_NV12 || pixels == Format::Format_NV21;
        if (!planar && !semiPlanar)
            return frame.toImage();

        QVideoFrame mapped = frame;
        if (!mapped.map(QVideoFrame::ReadOnly))
            return {};
        const int width = mapped.width();
        const int height = mapped.height();
        const int chromaWidth = (width + 1) / 2;
        const int chromaHeight = (height + 1) / 2;
        const int planes = planar ? 3 : 2;
        // The back end's planes must hold the picture the format announces.
        bool whole = mapped.planeCount() == planes && width > 0 && height > 0;
        for (int plane = 0; whole && plane < planes; ++plane)
        {
            const int rowBytes = plane == 0 ? width : (planar ? chromaWidth : 2 * chromaWidth);
            const int rows = plane == 0 ? height : chromaHeight;
            whole = mapped.bits(plane) && mapped.bytesPerLine(plane) >= rowBytes
                && qint64(mapped.bytesPerLine(plane)) * (rows - 1) + rowBytes <= mapped.mappedBytes(plane);
        }
        QImage image;
        if (whole)
            image = QImage(width, height, QImage::Format_RGB32);
        if (image.isNull())
        {
            mapped.unmap();
            return image;
        }

        const QMatrix4x4 m = yuvToRgb(trueFormat(frame.surfaceFormat(), file));
        const bool swapped = pixels == Format::Format_YV12 || pixels == Format::Format_NV21;
        for (int y = 0; y < height; ++y)
        {
            const uchar* luma = mapped.bits(0) + qsizetype(y) * mapped.bytesPerLine(0);
            const int chromaRow = y / 2;
            const uchar* first = mapped.bits(1) + qsizetype(chromaRow) * mapped.bytesPerLine(1);
            const uchar* second = planar ? mapped.bits(2) + qsizetype(chromaRow) * mapped.bytesPerLine(2) : first + 1;
            const int step = planar ? 1 : 2;
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x)
            {
                const float yy = luma[x] / 255.0f;
                const float c1 = first[(x / 2) * step] / 255.0f;
                const float c2 = second[(x / 2) * step] / 255.0f;
                const float cb = swapped ? c2 : c1;
                const float cr = swapped ? c1 : c2;
                out[x] = qRgb(toByte(m(0, 0) * yy + m(0, 2) * cr + m(0, 3)),
                              toByte(m(1, 0) * yy + m(1, 1) * cb + m(1, 2) * cr + m(1, 3)),
                              toByte(m(2, 0) * yy + m(2, 1) * cb + m(2, 3)));
            }
        }
        mapped.unmap();
        return image;
    }
}
