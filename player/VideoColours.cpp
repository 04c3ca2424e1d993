#include "VideoColours.h"

#include "VideoPlanes.h"

#include <QVersionNumber>
#include <QtConcurrent/QtConcurrentMap>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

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

        // A table of Qt's own that holds the exact matrix, from the release that first has it so
        // (read in Qt's sources). Only these are left to Qt: a description not listed (BT.601 full
        // range, which no release has right yet; SMPTE 240M, which reaches Qt as AdobeRgb and is
        // drawn as BT.601 full range whatever its range) is drawn by the player.
        struct ExactQtTable
        {
            Format::ColorSpace space;
            bool fullRange;
            int major, minor, patch;
        };

        constexpr ExactQtTable kExactQtTables[] = {
            // Right in every release this player runs on.
            { Format::ColorSpace_BT601, false, 6, 4, 0 },
            { Format::ColorSpace_BT2020, false, 6, 4, 0 },
            // The chroma coefficients of the green row were swapped before.
            { Format::ColorSpace_BT709, false, 6, 5, 1 },
            // The red row's offset had two digits swapped before.
            { Format::ColorSpace_BT709, true, 6, 6, 1 },
            // The green row held other coefficients before: (-0.2801, -0.91666, 0.5984).
            { Format::ColorSpace_BT2020, true, 6, 6, 1 },
        };

        // The release of the Qt library loaded, which may be newer than the one built against.
        bool loadedQtFrom(int major, int minor, int patch)
        {
            static const QVersionNumber loaded = QVersionNumber::fromString(QLatin1String(qVersion()));
            return loaded >= QVersionNumber(major, minor, patch);
        }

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
            // SMPTE 240M, as GStreamer hands it to Qt.
            case Format::ColorSpace_AdobeRgb:
                return { 0.212f, 0.087f };
            default:
                return { 0.2126f, 0.0722f };
            }
        }

        bool isFullRange(const Format& format) { return format.colorRange() == Format::ColorRange_Full; }

        bool qtTableExact(const Format& format)
        {
            const Format::ColorSpace space = resolvedSpace(format);
            const bool full = isFullRange(format);
            return std::any_of(std::begin(kExactQtTables), std::end(kExactQtTables), [&](const ExactQtTable& table) {
                return table.space == space && table.fullRange == full
                    && loadedQtFrom(table.major, table.minor, table.patch);
            });
        }

        // Rounds as std::lround does, halves away from zero, and clamps to a byte: lround is a call
        // into the maths library, which for the six million samples of a 1080p picture took most of
        // its conversion's time.
        uchar toByte(float value)
        {
            const float scaled = value * 255.0f;
            if (!(scaled > 0.0f))
                return 0;
            if (scaled >= 255.0f)
                return 255;
            // Below 255 the whole part fits, and the fraction it leaves is exact.
            const int whole = int(scaled);
            return uchar(whole + (scaled - float(whole) >= 0.5f ? 1 : 0));
        }

        // Where a sample lies in the planes: its plane, the samples from one pixel's to the next
        // one's, and its place within a texel.
        struct Component
        {
            int plane;
            int step;
            int offset;
        };

        std::array<Component, 3> componentsOf(YuvLayout::Packing packing)
        {
            switch (packing)
            {
            case YuvLayout::Packed:
                return { { { 0, 4, 1 }, { 0, 4, 2 }, { 0, 4, 3 } } };
            case YuvLayout::LumaFirstPairs:
                return { { { 0, 2, 0 }, { 0, 4, 1 }, { 0, 4, 3 } } };
            case YuvLayout::ChromaFirstPairs:
                return { { { 0, 2, 1 }, { 0, 4, 0 }, { 0, 4, 2 } } };
            case YuvLayout::SemiPlanar:
                return { { { 0, 1, 0 }, { 1, 2, 0 }, { 1, 2, 1 } } };
            default:
                return { { { 0, 1, 0 }, { 1, 1, 0 }, { 2, 1, 0 } } };
            }
        }

        quint16 sampleAt(const quint8* samples, int index) { return samples[index]; }
        // Words are read byte by byte: a plane's rows need not be aligned for them.
        quint16 sampleAt(const quint16* samples, int index) { return qFromLittleEndian<quint16>(samples + index); }

        // One sample of each pixel in a row of a plane.
        template <typename Sample>
        struct SampleRow
        {
            const Sample* samples;
            int step;
            int shift;
            int lastSample;

            float at(int x) const { return float(sampleAt(samples, std::min(x >> shift, lastSample) * step)); }
        };

        // Rows of the picture that one task converts.
        struct RowBand
        {
            int first;
            int end;
        };

        // Each pixel of the band's rows through the matrix; a chroma sample serves the luma samples
        // it spans, and the last row or column of a plane that holds one less serves the picture's
        // edge.
        template <typename Sample>
        void convertRows(const VideoPlanes& planes, const QMatrix4x4& yuvToRgb, uchar* imageBits,
                         qsizetype imageBytesPerLine, int width, RowBand band)
        {
            // The matrix takes samples as fractions of their largest value.
            const float unit = 1.0f / float((1u << (8 * sizeof(Sample))) - 1);
            float m[3][4];
            for (int row = 0; row < 3; ++row)
                for (int column = 0; column < 4; ++column)
                    m[row][column] = yuvToRgb(row, column) * (column < 3 ? unit : 1.0f);
            const std::array<Component, 3> components = componentsOf(planes.layout.packing);
            for (int y = band.first; y < band.end; ++y)
            {
                std::array<SampleRow<Sample>, 3> rows;
                for (int index = 0; index < 3; ++index)
                {
                    const Component& c = components[index];
                    const VideoPlane& plane = planes.planes[c.plane];
                    const QSize span = index == 0 ? QSize(1, 1) : planes.layout.chromaSpan;
                    const int row = std::min(y / span.height(), plane.size.height() - 1);
                    const auto* samples =
                        reinterpret_cast<const Sample*>(plane.bits + qsizetype(row) * plane.bytesPerLine);
                    // The row's texels hold this many of the component's samples.
                    const int held = plane.size.width() * planes.layout.texelSamples(c.plane) / c.step;
                    rows[index] = { samples + c.offset, c.step, span.width() / 2, held - 1 };
                }
                auto* out = reinterpret_cast<QRgb*>(imageBits + qsizetype(y) * imageBytesPerLine);
                for (int x = 0; x < width; ++x)
                {
                    const float s0 = rows[0].at(x), s1 = rows[1].at(x), s2 = rows[2].at(x);
                    out[x] = qRgb(toByte(m[0][0] * s0 + m[0][1] * s1 + m[0][2] * s2 + m[0][3]),
                                  toByte(m[1][0] * s0 + m[1][1] * s1 + m[1][2] * s2 + m[1][3]),
                                  toByte(m[2][0] * s0 + m[2][1] * s1 + m[2][2] * s2 + m[2][3]));
                }
            }
        }

        // A 1080p picture took 16 ms on one core, most of a hover preview's time once its frame is
        // decoded: bands of rows are converted side by side, the calling thread taking its share.
        // The image's bytes are taken once, before the bands write to them.
        template <typename Sample>
        void convert(const VideoPlanes& planes, const QMatrix4x4& yuvToRgb, QImage& image)
        {
            constexpr int kBandRows = 64;
            std::vector<RowBand> bands;
            for (int first = 0; first < image.height(); first += kBandRows)
                bands.push_back({ first, std::min(first + kBandRows, image.height()) });
            uchar* const bits = image.bits();
            const qsizetype bytesPerLine = image.bytesPerLine();
            const int width = image.width();
            QtConcurrent::blockingMap(bands, [&](const RowBand& band) {
                convertRows<Sample>(planes, yuvToRgb, bits, bytesPerLine, width, band);
            });
        }
    }

    FileColours fileColours(int matrixCoefficients, bool fullRange)
    {
        FileColours colours;
        if (matrixCoefficients < 0)
            return colours;
        colours.range = fullRange ? Format::ColorRange_Full : Format::ColorRange_Video;
        switch (matrixCoefficients)
        {
        case 1:
            colours.space = Format::ColorSpace_BT709;
            break;
        case 5:
        case 6:
            colours.space = Format::ColorSpace_BT601;
            break;
        case 7:
            colours.space = Format::ColorSpace_AdobeRgb;
            break;
        case 9:
        case 10:
            colours.space = Format::ColorSpace_BT2020;
            break;
        default:
            break;
        }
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
        const YuvLayout layout = yuvLayout(format.pixelFormat()).value_or(YuvLayout {});

        // A sample in codes of its significant bits, which lie at the top of its stored bytes.
        const int storedBits = 8 * layout.sampleBytes;
        const float codes = float((1u << storedBits) - 1) / float(1u << (storedBits - layout.bits));
        // Video range puts black at 16 and white at 235, chroma between 16 and 240, in codes of 8
        // bits (scaled up for more); full range spans every code.
        const float unit = float(1u << (layout.bits - 8));
        const float allCodes = float((1u << layout.bits) - 1);
        const bool full = isFullRange(format);
        const float lumaScale = codes / (full ? allCodes : 219.0f * unit);
        const float lumaOffset = full ? 0.0f : -16.0f / 219.0f;
        const float chromaScale = codes / (full ? allCodes : 224.0f * unit);
        const float chromaOffset = -float(1u << (layout.bits - 1)) / (full ? allCodes : 224.0f * unit);

        const float rFromCr = 2.0f * (1.0f - k.red);
        const float bFromCb = 2.0f * (1.0f - k.blue);
        const float gFromCb = -2.0f * k.blue * (1.0f - k.blue) / green;
        const float gFromCr = -2.0f * k.red * (1.0f - k.red) / green;
        QMatrix4x4 matrix(lumaScale, 0.0f, rFromCr * chromaScale, lumaOffset + rFromCr * chromaOffset, //
                          lumaScale, gFromCb * chromaScale, gFromCr * chromaScale,
                          lumaOffset + (gFromCb + gFromCr) * chromaOffset,                             //
                          lumaScale, bFromCb * chromaScale, 0.0f, lumaOffset + bFromCb * chromaOffset, //
                          0.0f, 0.0f, 0.0f, 1.0f);
        // The chroma order is the matrix's: its Cb and Cr columns change places.
        if (layout.crFirst)
        {
            const QVector4D cb = matrix.column(1);
            matrix.setColumn(1, matrix.column(2));
            matrix.setColumn(2, cb);
        }
        return matrix;
    }

    bool drawnExactly(const QVideoFrameFormat& drawn, const QVideoFrameFormat& truth)
    {
        return resolvedSpace(drawn) == resolvedSpace(truth) && isFullRange(drawn) == isFullRange(truth)
            && qtTableExact(drawn);
    }

    QImage frameImage(const QVideoFrame& frame, const FileColours& file)
    {
        QImage image;
        QVideoFrame mapped = frame;
        if (yuvLayout(frame.pixelFormat()) && mapped.map(QVideoFrame::ReadOnly))
        {
            if (const std::optional<VideoPlanes> planes = videoPlanes(mapped))
            {
                image = QImage(mapped.size(), QImage::Format_RGB32);
                const QMatrix4x4 m = yuvToRgb(trueFormat(frame.surfaceFormat(), file));
                if (!image.isNull() && planes->layout.sampleBytes == 2)
                    convert<quint16>(*planes, m, image);
                else if (!image.isNull())
                    convert<quint8>(*planes, m, image);
            }
            mapped.unmap();
        }
        // Frames of other formats carry no YCbCr matrix to mend: Qt's own conversion serves them.
        // Not the planes of a YCbCr frame that hold no texel: Qt's converter reads a frame as its
        // format lays it out, past what is mapped (its 854 x 481 4:2:2 frames end it with SIGSEGV).
        return yuvLayout(frame.pixelFormat()) ? image : frame.toImage();
    }
}
