// The planes of a mapped 8-bit YCbCr 4:2:0 frame, the layouts that H.264 and H.265 decoders hand
// over: a luma plane, then chroma as two planes or one of interleaved pairs.
#pragma once

#include <QSize>
#include <QVideoFrame>

#include <array>
#include <optional>

namespace Vestiq
{
    struct VideoPlane
    {
        const uchar* bits = nullptr;
        int bytesPerLine = 0;
        // In texels: one byte each, or a Cb/Cr pair in an interleaved chroma plane.
        QSize size;
    };

    struct VideoPlanes
    {
        // Luma, then Cb and Cr, or one plane of interleaved chroma.
        std::array<VideoPlane, 3> planes;
        int count = 0;
        // Cr comes before Cb (YV12, NV21).
        bool crFirst = false;

        bool interleavedChroma() const { return count == 2; }
    };

    // Whether frames of this pixel format have such planes.
    bool isYuv420(QVideoFrameFormat::PixelFormat format);

    // The planes of a frame mapped for reading; nothing for another pixel format, or when the
    // back end's planes do not hold the picture its format announces.
    std::optional<VideoPlanes> videoPlanes(const QVideoFrame& mapped);
}
