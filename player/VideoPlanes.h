// The planes of a mapped YCbCr video frame, in every layout that Debian 12's decoders hand over
// through Qt's sink: three planes (4:2:0 or 4:2:2), a luma plane and one of interleaved chroma
// pairs (8 or 10 bits), one plane of packed (A, Y, Cb, Cr) pixels (4:4:4), or one of pixel pairs
// that share their chroma (4:2:2, which GStreamer may convert a stream to on its way to Qt's sink).
#pragma once

#include <QSize>
#include <QVideoFrame>

#include <array>
#include <optional>

namespace Vestiq
{
    // How a pixel format holds a YCbCr picture.
    struct YuvLayout
    {
        enum Packing
        {
            // Luma, then the two chroma planes.
            Planar,
            // Luma, then one plane of chroma pairs.
            SemiPlanar,
            // One plane of (A, Y, Cb, Cr) pixels.
            Packed,
            // One plane of two pixels' (Y0, Cb, Y1, Cr).
            LumaFirstPairs,
            // One plane of two pixels' (Cb, Y0, Cr, Y1).
            ChromaFirstPairs,
        };

        Packing packing = Planar;
        // Bytes that hold one sample: 1, or 2 for a 16-bit little-endian word.
        int sampleBytes = 1;
        // Significant bits of a sample, at the top of its bytes.
        int bits = 8;
        // Luma samples across and down that one chroma sample spans.
        QSize chromaSpan { 2, 2 };
        // Cr is stored before Cb.
        bool crFirst = false;

        int planeCount() const { return packing == Planar ? 3 : (packing == SemiPlanar ? 2 : 1); }
        // Samples in one texel of the plane: one, a chroma pair, a packed pixel or a pixel pair.
        int texelSamples(int plane) const;
        // Each pixel pair spans one texel of four samples, whose luma and chroma lie apart.
        bool pairs() const { return packing == LumaFirstPairs || packing == ChromaFirstPairs; }
    };

    // The layout of frames of this pixel format; nothing for a format that is not YCbCr, or whose
    // layout this player does not read.
    std::optional<YuvLayout> yuvLayout(QVideoFrameFormat::PixelFormat format);

    struct VideoPlane
    {
        const uchar* bits = nullptr;
        int bytesPerLine = 0;
        // In texels, as many as the plane holds of those the picture needs.
        QSize size;
    };

    struct VideoPlanes
    {
        YuvLayout layout;
        std::array<VideoPlane, 3> planes;
    };

    // One plane of a frame as its buffer maps it, not yet checked.
    struct MappedPlane
    {
        const uchar* bits = nullptr;
        int bytesPerLine = 0;
        qsizetype mappedBytes = 0;
    };

    // The planes of a frame of this format and size, each with as many of the texels the picture
    // needs as its mapped bytes hold: Qt lays out its own frames of an odd height with height / 2
    // chroma rows, and its own 4:2:2 frames with chroma rows of half the picture's. Where a plane
    // holds fewer rows or columns, its last ones serve the rest of the picture. Nothing when a
    // plane is missing or holds no texel.
    std::optional<VideoPlanes> videoPlanes(QVideoFrameFormat::PixelFormat format, QSize frameSize,
                                           const std::array<MappedPlane, 3>& mapped, int mappedPlaneCount);
    // The same, of a frame mapped for reading.
    std::optional<VideoPlanes> videoPlanes(const QVideoFrame& mapped);
}
