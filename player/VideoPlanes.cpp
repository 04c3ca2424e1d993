#include "VideoPlanes.h"

namespace Vestiq
{
    namespace
    {
        using Format = QVideoFrameFormat;

        bool isInterleaved(Format::PixelFormat format)
        {
            return format == Format::Format_NV12 || format == Format::Format_NV21;
        }
    }

    bool isYuv420(Format::PixelFormat format)
    {
        return format == Format::Format_YUV420P || format == Format::Format_YV12 || isInterleaved(format);
    }

    std::optional<VideoPlanes> videoPlanes(const QVideoFrame& mapped)
    {
        const Format::PixelFormat format = mapped.pixelFormat();
        const int width = mapped.width();
        const int height = mapped.height();
        if (!isYuv420(format) || !mapped.isMapped() || width <= 0 || height <= 0)
            return std::nullopt;

        VideoPlanes planes;
        planes.count = isInterleaved(format) ? 2 : 3;
        planes.crFirst = format == Format::Format_YV12 || format == Format::Format_NV21;
        if (mapped.planeCount() != planes.count)
            return std::nullopt;
        const QSize chroma((width + 1) / 2, (height + 1) / 2);
        const int texelBytes = planes.interleavedChroma() ? 2 : 1;
        for (int index = 0; index < planes.count; ++index)
        {
            VideoPlane& plane = planes.planes[index];
            plane.bits = mapped.bits(index);
            plane.bytesPerLine = mapped.bytesPerLine(index);
            plane.size = index == 0 ? QSize(width, height) : chroma;
            // Every row the picture needs must lie inside the mapped bytes.
            const int rowBytes = plane.size.width() * (index == 0 ? 1 : texelBytes);
            if (!plane.bits || plane.bytesPerLine < rowBytes
                || qint64(plane.bytesPerLine) * (plane.size.height() - 1) + rowBytes > mapped.mappedBytes(index))
                return std::nullopt;
        }
        return planes;
    }
}
