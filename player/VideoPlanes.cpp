/*
 * Describes where the samples of a mapped YCbCr frame lie, so that a reader can stay inside the
 * mapped bytes. The pixel format picks a layout, and the layout gives each plane's texel size and
 * the number of texels the picture needs. That number is then cut down to what the stride and the
 * mapped bytes can hold. No samples are copied: the planes returned point into the caller's
 * mapping, so they are valid only as long as it is.
 */
#include "VideoPlanes.h"

#include <algorithm>

namespace Vestiq
{
    namespace
    {
        using Format = QVideoFrameFormat;

        // Rounds up, for a value of zero or more and a positive divisor: 5 rows over 2 give (5 +
        // 1) / 2 = 3, so an odd last row or column still gets its chroma.
        int dividedUp(int value, int divisor) { return (value + divisor - 1) / divisor; }
    }

    int YuvLayout::texelSamples(int plane) const
    {
        switch (packing)
        {
        case Packed:
        case LumaFirstPairs:
        case ChromaFirstPairs:
            return 4;
        case SemiPlanar:
            return plane == 0 ? 1 : 2;
        default:
            return 1;
        }
    }

    std::optional<YuvLayout> yuvLayout(Format::PixelFormat format)
    {
        // Fields not named keep the struct's defaults: 8-bit samples of one byte, chroma shared by
        // 2 x 2 pixels, Cb first. A format with another chroma span must therefore set it.
        switch (format)
        {
        case Format::Format_YUV420P:
            return YuvLayout { .packing = YuvLayout::Planar };
        case Format::Format_YV12:
            return YuvLayout { .packing = YuvLayout::Planar, .crFirst = true };
        case Format::Format_YUV422P:
            return YuvLayout { .packing = YuvLayout::Planar, .chromaSpan = { 2, 1 } };
        case Format::Format_NV12:
            return YuvLayout { .packing = YuvLayout::SemiPlanar };
        case Format::Format_NV21:
            return YuvLayout { .packing = YuvLayout::SemiPlanar, .crFirst = true };
        case Format::Format_P010:
            return YuvLayout { .packing = YuvLayout::SemiPlanar, .sampleBytes = 2, .bits = 10 };
        case Format::Format_AYUV:
            return YuvLayout { .packing = YuvLayout::Packed, .chromaSpan = { 1, 1 } };
        case Format::Format_YUYV:
            return YuvLayout { .packing = YuvLayout::LumaFirstPairs, .chromaSpan = { 2, 1 } };
        case Format::Format_UYVY:
            return YuvLayout { .packing = YuvLayout::ChromaFirstPairs, .chromaSpan = { 2, 1 } };
        default:
            return std::nullopt;
        }
    }

    std::optional<VideoPlanes> videoPlanes(Format::PixelFormat format, QSize frameSize,
                                           const std::array<MappedPlane, 3>& mapped, int mappedPlaneCount)
    {
        const std::optional<YuvLayout> layout = yuvLayout(format);
        // The count must match exactly, which also keeps the loop within the planes the caller
        // filled in. A size that is not empty makes every wanted size below at least 1 x 1.
        if (!layout || frameSize.isEmpty() || mappedPlaneCount != layout->planeCount())
            return std::nullopt;

        VideoPlanes planes { *layout, {} };
        for (int index = 0; index < layout->planeCount(); ++index)
        {
            // A texel of pixel pairs spans the pixels that share its chroma.
            const QSize span = index > 0 || layout->pairs() ? layout->chromaSpan : QSize(1, 1);
            const QSize wanted(dividedUp(frameSize.width(), span.width()),
                               dividedUp(frameSize.height(), span.height()));
            const MappedPlane& from = mapped[index];
            // For P010 this is 2 bytes for a luma texel and 2 * 2 = 4 for a chroma pair.
            const qsizetype texelBytes = qsizetype(layout->sampleBytes) * layout->texelSamples(index);
            // A row holds only the texels that fit in the stride: more would overlap the next row.
            if (!from.bits || from.bytesPerLine < texelBytes)
                return std::nullopt;
            const int columns = int(std::min<qsizetype>(wanted.width(), from.bytesPerLine / texelBytes));
            const qsizetype rowBytes = columns * texelBytes;
            // Every row read lies inside the mapped bytes: the last one needs only its texels.
            if (from.mappedBytes < rowBytes)
                return std::nullopt;
            // The last row needs no padding after it, so it is counted apart. With 3-byte chroma
            // rows, a stride of 4 and 8 mapped bytes, (8 - 3) / 4 + 1 = 2 rows, even where a
            // picture 5 rows high wants 3.
            const int rows =
                int(std::min<qsizetype>(wanted.height(), (from.mappedBytes - rowBytes) / from.bytesPerLine + 1));
            planes.planes[index] = { from.bits, from.bytesPerLine, QSize(columns, rows) };
        }
        return planes;
    }

    std::optional<VideoPlanes> videoPlanes(const QVideoFrame& mapped)
    {
        if (!mapped.isMapped())
            return std::nullopt;
        std::array<MappedPlane, 3> planes;
        const int count = mapped.planeCount();
        for (int index = 0; index < std::min(count, int(planes.size())); ++index)
            planes[index] = { mapped.bits(index), mapped.bytesPerLine(index), mapped.mappedBytes(index) };
        // The count goes on uncapped, so a frame with more planes than the array holds is refused,
        // not cut short.
        return videoPlanes(mapped.pixelFormat(), mapped.size(), planes, count);
    }
}
