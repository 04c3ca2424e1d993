#include "VideoColours.h"

#include "VideoPlanes.h"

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

        // Whether this Qt's own table holds the exact matrix for the description.
        bool qtTableExact(const Format& format)
        {
            const Format::ColorSpace space = resolvedSpace(format);
            const bool full = isFullRange(format);
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 1)
            // The chroma coefficients of the green row are swapped (mended in Qt 6.5.1).
            if (space == Format::ColorSpace_BT709 && !full)
                return false;
#endif
#if QT_VERSION < QT_VERSION_CHECK(6, 6, 1)
            // The red row's offset has two digits swapped (mended in Qt 6.6.1).
            if (space == Format::ColorSpace_BT709 && full)
                return false;
#endif
            // Red and blue take each other's chroma weights, and green the wrong ones; no Qt
            // release has mended this table yet.
            return !(space == Format::ColorSpace_BT601 && full);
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

    bool drawnExactly(const QVideoFrameFormat& drawn, const QVideoFrameFormat& truth)
    {
        return resolvedSpace(drawn) == resolvedSpace(truth) && isFullRange(drawn) == isFullRange(truth)
            && qtTableExact(drawn);
    }

    QImage frameImage(const QVideoFrame& frame, const FileColours& file)
    {
        if (!isYuv420(frame.pixelFormat()))
            return frame.toImage();

        QVideoFrame mapped = frame;
        if (!mapped.map(QVideoFrame::ReadOnly))
            return {};
        const std::optional<VideoPlanes> planes = videoPlanes(mapped);
        QImage image;
        if (planes)
            image = QImage(mapped.width(), mapped.height(), QImage::Format_RGB32);
        if (image.isNull())
        {
            mapped.unmap();
            return image;
        }

        const QMatrix4x4 m = yuvToRgb(trueFormat(frame.surfaceFormat(), file));
        const VideoPlane& luma = planes->planes[0];
        const VideoPlane& first = planes->planes[1];
        const VideoPlane& second = planes->planes[planes->interleavedChroma() ? 1 : 2];
        // Interleaved chroma holds the second value one byte after the first.
        const int step = planes->interleavedChroma() ? 2 : 1;
        const int secondOffset = planes->interleavedChroma() ? 1 : 0;
        const bool crFirst = planes->crFirst;
        for (int y = 0; y < image.height(); ++y)
        {
            const uchar* lumaRow = luma.bits + qsizetype(y) * luma.bytesPerLine;
            const uchar* firstRow = first.bits + qsizetype(y / 2) * first.bytesPerLine;
            const uchar* secondRow = second.bits + qsizetype(y / 2) * second.bytesPerLine + secondOffset;
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
            {
                const float yy = lumaRow[x] / 255.0f;
                const float c1 = firstRow[(x / 2) * step] / 255.0f;
                const float c2 = secondRow[(x / 2) * step] / 255.0f;
                const float cb = crFirst ? c2 : c1;
                const float cr = crFirst ? c1 : c2;
                out[x] = qRgb(toByte(m(0, 0) * yy + m(0, 2) * cr + m(0, 3)),
                              toByte(m(1, 0) * yy + m(1, 1) * cb + m(1, 2) * cr + m(1, 3)),
                              toByte(m(2, 0) * yy + m(2, 1) * cb + m(2, 3)));
            }
        }
        mapped.unmap();
        return image;
    }
}
