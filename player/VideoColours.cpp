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

            // The row's sample of that index, its last one past the end.
            quint16 code(int sample) const { return sampleAt(samples, std::min(sample, lastSample) * step); }
            float at(int x) const { return float(code(x >> shift)); }
        };

        // The matrix for samples of the type as they are stored, as rows of plain numbers.
        template <typename Sample>
        struct StoredMatrix
        {
            float m[3][4];

            explicit StoredMatrix(const QMatrix4x4& yuvToRgb)
            {
                // The matrix takes samples as fractions of their largest value.
                const float unit = 1.0f / float((1u << (8 * sizeof(Sample))) - 1);
                for (int row = 0; row < 3; ++row)
                    for (int column = 0; column < 4; ++column)
                        m[row][column] = yuvToRgb(row, column) * (column < 3 ? unit : 1.0f);
            }

            QRgb rgb(float s0, float s1, float s2) const
            {
                return qRgb(toByte(m[0][0] * s0 + m[0][1] * s1 + m[0][2] * s2 + m[0][3]),
                            toByte(m[1][0] * s0 + m[1][1] * s1 + m[1][2] * s2 + m[1][3]),
                            toByte(m[2][0] * s0 + m[2][1] * s1 + m[2][2] * s2 + m[2][3]));
            }
        };

        // Where each of a pixel's three samples lies in the planes, and which of a plane's rows
        // serves a row of the picture: a chroma sample serves the luma samples it spans, and the
        // last row or column of a plane that holds one less serves the picture's edge.
        template <typename Sample>
        struct PlaneReader
        {
            const VideoPlanes& planes;
            std::array<Component, 3> components = componentsOf(planes.layout.packing);

            QSize spanOf(int index) const { return index == 0 ? QSize(1, 1) : planes.layout.chromaSpan; }

            int planeRow(int index, int y) const
            {
                const VideoPlane& plane = planes.planes[components[index].plane];
                return std::min(y / spanOf(index).height(), plane.size.height() - 1);
            }

            SampleRow<Sample> row(int index, int planeRow) const
            {
                const Component& c = components[index];
                const VideoPlane& plane = planes.planes[c.plane];
                const auto* samples =
                    reinterpret_cast<const Sample*>(plane.bits + qsizetype(planeRow) * plane.bytesPerLine);
                // The row's texels hold this many of the component's samples.
                const int held = plane.size.width() * planes.layout.texelSamples(c.plane) / c.step;
                return { samples + c.offset, c.step, spanOf(index).width() / 2, held - 1 };
            }
        };

        // Rows of the picture that one task converts.
        struct RowBand
        {
            int first;
            int end;
        };

        // Each pixel of the band's rows through the matrix.
        template <typename Sample>
        void convertRows(const VideoPlanes& planes, const QMatrix4x4& yuvToRgb, uchar* imageBits,
                         qsizetype imageBytesPerLine, int width, RowBand band)
        {
            const StoredMatrix<Sample> matrix(yuvToRgb);
            const PlaneReader<Sample> reader { planes };
            for (int y = band.first; y < band.end; ++y)
            {
                std::array<SampleRow<Sample>, 3> rows;
                for (int index = 0; index < 3; ++index)
                    rows[index] = reader.row(index, reader.planeRow(index, y));
                auto* out = reinterpret_cast<QRgb*>(imageBits + qsizetype(y) * imageBytesPerLine);
                for (int x = 0; x < width; ++x)
                    out[x] = matrix.rgb(rows[0].at(x), rows[1].at(x), rows[2].at(x));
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

        // Adds the row's samples, `weight` times, to the sums of its columns.
        template <typename Sample>
        void addRow(const SampleRow<Sample>& row, quint32 weight, std::vector<quint32>& columns)
        {
            const Sample* const samples = row.samples;
            const int step = row.step;
            quint32* const sums = columns.data();
            const int count = row.lastSample + 1;
            int sample = 0;
            // A plane of one component, the most common, in blocks of a known length through a
            // block of its own, which the compiler turns into vector code at the build's
            // optimisation (samples of bytes might otherwise alias the sums).
            constexpr int kBlock = 16;
            if (step == 1)
                for (; sample + kBlock <= count; sample += kBlock)
                {
                    quint32 block[kBlock];
                    for (int i = 0; i < kBlock; ++i)
                        block[i] = weight * sampleAt(samples, sample + i);
                    for (int i = 0; i < kBlock; ++i)
                        sums[sample + i] += block[i];
                }
            for (; sample < count; ++sample)
                sums[sample] += weight * sampleAt(samples, sample * step);
        }

        // Adds, for each square of `factor` pixels across (the last one narrower), the sums of
        // the columns of samples that its pixels take, to every third of the sums. A sample serves
        // the 1 << shift pixels it spans, and the last one those beyond it.
        void addSquareSums(const std::vector<quint32>& columns, int shift, int width, int factor, quint64* sums)
        {
            const int last = int(columns.size()) - 1;
            for (int first = 0; first < width; first += factor, sums += 3)
            {
                const int end = std::min(first + factor, width);
                const int firstSample = first >> shift;
                const int lastSample = (end - 1) >> shift;
                quint64 sum = 0;
                if (lastSample <= last)
                {
                    // Each sample for every pixel it spans, less those of the first and the last one
                    // that lie beyond the square.
                    for (int sample = firstSample; sample <= lastSample; ++sample)
                        sum += columns[sample];
                    sum <<= shift;
                    sum -= quint64(first - (firstSample << shift)) * columns[firstSample];
                    sum -= quint64(((lastSample + 1) << shift) - end) * columns[lastSample];
                }
                else
                    for (int x = first; x < end; ++x)
                        sum += columns[std::min(x >> shift, last)];
                *sums += sum;
            }
        }

        // Each pixel of the image the mean of the picture's squares of `factor` pixels (fewer at
        // the right and bottom edges), through the matrix once: the matrix is affine, so this is
        // the mean of the square's colours, less what clipping would have taken from them. The
        // rows of a square are summed by columns first, a plane's row once for all the picture's
        // rows it serves.
        template <typename Sample>
        void reduce(const VideoPlanes& planes, const QMatrix4x4& yuvToRgb, QSize pictureSize, int factor, QImage& image)
        {
            const StoredMatrix<Sample> matrix(yuvToRgb);
            const PlaneReader<Sample> reader { planes };
            std::vector<quint32> columns;
            // A square's sums, wider than a column's: 266 x 266 samples of 16 bits pass 32.
            std::vector<quint64> sums(std::size_t(image.width()) * 3);
            for (int outY = 0; outY < image.height(); ++outY)
            {
                std::fill(sums.begin(), sums.end(), 0);
                const int firstRow = outY * factor;
                const int endRow = std::min(firstRow + factor, pictureSize.height());
                for (int index = 0; index < 3; ++index)
                {
                    int shift = 0;
                    for (int y = firstRow; y < endRow;)
                    {
                        const int planeRow = reader.planeRow(index, y);
                        int next = y + 1;
                        while (next < endRow && reader.planeRow(index, next) == planeRow)
                            ++next;
                        const SampleRow<Sample> row = reader.row(index, planeRow);
                        if (y == firstRow)
                            columns.assign(std::size_t(row.lastSample) + 1, 0);
                        addRow(row, quint32(next - y), columns);
                        shift = row.shift;
                        y = next;
                    }
                    addSquareSums(columns, shift, pictureSize.width(), factor, sums.data() + index);
                }
                auto* out = reinterpret_cast<QRgb*>(image.scanLine(outY));
                for (int outX = 0; outX < image.width(); ++outX)
                {
                    const int columnCount = std::min(factor, pictureSize.width() - outX * factor);
                    const float pixels = float(columnCount * (endRow - firstRow));
                    const quint64* sum = sums.data() + 3 * outX;
                    out[outX] = matrix.rgb(float(sum[0]) / pixels, float(sum[1]) / pixels, float(sum[2]) / pixels);
                }
            }
        }

        // The frame's planes through the matrix of its colours into an image of the frame's size,
        // or `factor` times smaller (rounded up); a null image where they hold nothing.
        QImage convertedImage(const QVideoFrame& frame, const FileColours& file, int factor)
        {
            QImage image;
            QVideoFrame mapped = frame;
            if (!mapped.map(QVideoFrame::ReadOnly))
                return image;
            if (const std::optional<VideoPlanes> planes = videoPlanes(mapped))
            {
                const QSize size = mapped.size();
                image = QImage((size.width() + factor - 1) / factor, (size.height() + factor - 1) / factor,
                               QImage::Format_RGB32);
                const QMatrix4x4 m = yuvToRgb(trueFormat(frame.surfaceFormat(), file));
                const bool words = planes->layout.sampleBytes == 2;
                if (!image.isNull() && factor > 1)
                    words ? reduce<quint16>(*planes, m, size, factor, image)
                          : reduce<quint8>(*planes, m, size, factor, image);
                else if (!image.isNull())
                    words ? convert<quint16>(*planes, m, image) : convert<quint8>(*planes, m, image);
            }
            mapped.unmap();
            return image;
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
        // Frames of other formats carry no YCbCr matrix to mend: Qt's own conversion serves them.
        // Not the planes of a YCbCr frame that hold no texel: Qt's converter reads a frame as its
        // format lays it out, past what is mapped (its 854 x 481 4:2:2 frames end it with SIGSEGV).
        return yuvLayout(frame.pixelFormat()) ? convertedImage(frame, file, 1) : frame.toImage();
    }

    QImage frameImage(const QVideoFrame& frame, const FileColours& file, QSize box)
    {
        const QSize size = frame.size();
        const QSize fitted =
            size.width() > box.width() || size.height() > box.height() ? size.scaled(box, Qt::KeepAspectRatio) : size;
        // Whole pixels of the frame per pixel of the picture, across and down.
        const int factor = fitted.isEmpty()
            ? 1
            : std::max(1, std::min(size.width() / fitted.width(), size.height() / fitted.height()));
        QImage image = factor > 1 && yuvLayout(frame.pixelFormat()) ? convertedImage(frame, file, factor)
                                                                    : frameImage(frame, file);
        // What whole squares leave over, averaged over each kept pixel's area as well.
        if (!image.isNull() && image.size() != fitted)
            image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return image;
    }
}
