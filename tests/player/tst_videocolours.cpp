#include <player/VideoColours.h>
#include <player/VideoPlanes.h>

#include <QTest>

#include <algorithm>
#include <cstring>

using Vestiq::FileColours;
using Format = QVideoFrameFormat;

namespace
{
    // A pixel's luma and chroma codes, in the significant bits of its format.
    struct YCbCr
    {
        int y;
        int cb;
        int cr;
    };

    // How the media back end describes a frame: Debian 12's GStreamer gives Qt the matrix but
    // always the video range.
    Format described(int height, Format::ColorSpace space, Format::ColorRange range = Format::ColorRange_Video,
                     Format::PixelFormat pixels = Format::Format_YUV420P)
    {
        Format format(QSize(height * 16 / 9, height), pixels);
        format.setColorSpace(space);
        format.setColorRange(range);
        return format;
    }

    // A frame of any size in BT.709 video range.
    Format sized(QSize size, Format::PixelFormat pixels)
    {
        Format format(size, pixels);
        format.setColorSpace(Format::ColorSpace_BT709);
        format.setColorRange(Format::ColorRange_Video);
        return format;
    }

    Format hd(Format::PixelFormat pixels = Format::Format_YUV420P)
    {
        return described(720, Format::ColorSpace_BT709, Format::ColorRange_Video, pixels);
    }

    bool tenBits(const Format& format) { return format.pixelFormat() == Format::Format_P010; }
    bool crFirst(const Format& format)
    {
        return format.pixelFormat() == Format::Format_YV12 || format.pixelFormat() == Format::Format_NV21;
    }

    // The pixel's samples as a GPU reads the planes: each its stored bytes as a fraction of their
    // largest value (P010 keeps its 10 bits at the top of a 16-bit word), chroma in stored order.
    QVector4D sampled(const Format& format, const YCbCr& codes)
    {
        const float unit = tenBits(format) ? 64.0f / 65535.0f : 1.0f / 255.0f;
        const int first = crFirst(format) ? codes.cr : codes.cb;
        const int second = crFirst(format) ? codes.cb : codes.cr;
        return QVector4D(codes.y * unit, first * unit, second * unit, 1.0f);
    }

    QColor rgbOf(const QVector4D& rgb)
    {
        const auto byte = [](float value) { return std::clamp(qRound(value * 255.0f), 0, 255); };
        return QColor(byte(rgb.x()), byte(rgb.y()), byte(rgb.z()));
    }

    bool near(const QColor& a, const QColor& b, int units)
    {
        return std::abs(a.red() - b.red()) <= units && std::abs(a.green() - b.green()) <= units
            && std::abs(a.blue() - b.blue()) <= units;
    }

    // Repeats the texel's samples over the whole plane.
    void fill(QVideoFrame& frame, int plane, const std::vector<int>& texel, int sampleBytes)
    {
        uchar* bits = frame.bits(plane);
        const int texelBytes = int(texel.size()) * sampleBytes;
        for (int at = 0; at + texelBytes <= frame.mappedBytes(plane); at += texelBytes)
            for (std::size_t sample = 0; sample < texel.size(); ++sample)
                for (int byte = 0; byte < sampleBytes; ++byte)
                    bits[at + int(sample) * sampleBytes + byte] = uchar(texel[sample] >> (8 * byte));
    }

    // A frame of one colour in the layout Qt gives its own frames of that format and size.
    QVideoFrame frameOf(const Format& format, const YCbCr& codes)
    {
        QVideoFrame frame(format);
        if (!frame.map(QVideoFrame::WriteOnly))
            return {};
        switch (format.pixelFormat())
        {
        case Format::Format_AYUV:
            fill(frame, 0, { 255, codes.y, codes.cb, codes.cr }, 1);
            break;
        case Format::Format_YUYV:
            fill(frame, 0, { codes.y, codes.cb, codes.y, codes.cr }, 1);
            break;
        case Format::Format_UYVY:
            fill(frame, 0, { codes.cb, codes.y, codes.cr, codes.y }, 1);
            break;
        case Format::Format_P010:
            fill(frame, 0, { codes.y << 6 }, 2);
            fill(frame, 1, { codes.cb << 6, codes.cr << 6 }, 2);
            break;
        case Format::Format_NV12:
        case Format::Format_NV21:
            fill(frame, 0, { codes.y }, 1);
            fill(frame, 1, { crFirst(format) ? codes.cr : codes.cb, crFirst(format) ? codes.cb : codes.cr }, 1);
            break;
        default:
            fill(frame, 0, { codes.y }, 1);
            fill(frame, 1, { crFirst(format) ? codes.cr : codes.cb }, 1);
            fill(frame, 2, { crFirst(format) ? codes.cb : codes.cr }, 1);
            break;
        }
        frame.unmap();
        return frame;
    }

    // A frame of tiles of 80 x 80 pixels, four colours in turn, in the layout Qt gives its own
    // frames of that format and size; a chroma sample takes the colour of the first pixel it spans.
    QVideoFrame tiledFrame(const Format& format)
    {
        const bool ten = tenBits(format);
        const YCbCr palette[] = { { 104, 98, 182 }, { 143, 148, 79 }, { 170, 110, 120 }, { 70, 150, 140 } };
        const auto codesAt = [&](int x, int y) {
            const YCbCr codes = palette[(x / 80 + 2 * (y / 80)) % 4];
            return ten ? YCbCr { codes.y << 2, codes.cb << 2, codes.cr << 2 } : codes;
        };
        QVideoFrame frame(format);
        if (!frame.map(QVideoFrame::WriteOnly))
            return {};
        const QSize size = format.frameSize();
        const auto put = [&frame, ten](int plane, int y, int sample, int code) {
            uchar* row = frame.bits(plane) + qsizetype(y) * frame.bytesPerLine(plane);
            if (ten)
                reinterpret_cast<quint16*>(row)[sample] = quint16(code << 6);
            else
                row[sample] = uchar(code);
        };
        // Qt's own frames of an odd height hold height / 2 chroma rows.
        const int chromaRows = frame.mappedBytes(1) / std::max(frame.bytesPerLine(1), 1);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
            {
                const YCbCr codes = codesAt(x, y);
                switch (format.pixelFormat())
                {
                case Format::Format_AYUV:
                    put(0, y, 4 * x, 255);
                    put(0, y, 4 * x + 1, codes.y);
                    put(0, y, 4 * x + 2, codes.cb);
                    put(0, y, 4 * x + 3, codes.cr);
                    break;
                case Format::Format_YUYV:
                    put(0, y, 2 * x, codes.y);
                    if (x % 2 == 0)
                    {
                        put(0, y, 2 * x + 1, codes.cb);
                        put(0, y, 2 * x + 3, codes.cr);
                    }
                    break;
                case Format::Format_NV12:
                case Format::Format_P010:
                    put(0, y, x, codes.y);
                    if (x % 2 == 0 && y % 2 == 0 && y / 2 < chromaRows)
                    {
                        put(1, y / 2, x, codes.cb);
                        put(1, y / 2, x + 1, codes.cr);
                    }
                    break;
                default:
                    put(0, y, x, codes.y);
                    if (x % 2 == 0 && y % 2 == 0 && y / 2 < chromaRows)
                    {
                        put(1, y / 2, x / 2, codes.cb);
                        put(2, y / 2, x / 2, codes.cr);
                    }
                    break;
                }
            }
        frame.unmap();
        return frame;
    }

    // The colour matrix of the Qt library loaded for a frame of this description, as its video
    // shader takes it.
    QMatrix4x4 qtMatrix(const Format& format)
    {
        QByteArray uniforms;
        format.updateUniformData(&uniforms, QVideoFrame(), QMatrix4x4(), 1.0f);
        QMatrix4x4 matrix;
        std::memcpy(matrix.data(), uniforms.constData() + 64, 64);
        return matrix;
    }
}

using Planes = std::array<Vestiq::MappedPlane, 3>;

Q_DECLARE_METATYPE(YCbCr)
Q_DECLARE_METATYPE(Planes)
Q_DECLARE_METATYPE(Format::PixelFormat)
Q_DECLARE_METATYPE(Vestiq::FileColours)

class VideoColoursTest : public QObject
{
    Q_OBJECT

private slots:
    // A colour as the back end describes its frames, what the file's nclx record says (matrix,
    // full range), its codes, and ffmpeg's own RGB of those codes for the true description
    // (scale=in_color_matrix=…:in_range=…, accurate rounding). The colours lie inside every gamut,
    // so a wrong coefficient cannot hide behind a clipped channel.
    void framesAreDrawnInFfmpegsColours_data()
    {
        QTest::addColumn<Format>("frame");
        QTest::addColumn<FileColours>("file");
        QTest::addColumn<YCbCr>("ycbcr");
        QTest::addColumn<QColor>("ffmpeg");

        const FileColours hdVideo = Vestiq::fileColours(1, false);
        const Format sd = described(480, Format::ColorSpace_BT601);
        const Format bt2020 = described(720, Format::ColorSpace_BT2020);
        // GStreamer hands SMPTE 240M to Qt as AdobeRgb.
        const Format smpte240m = described(720, Format::ColorSpace_AdobeRgb);
        QTest::newRow("BT.709 video range: orange") << hd() << hdVideo << YCbCr { 104, 98, 182 } << QColor(199, 80, 39);
        QTest::newRow("BT.709 video range: teal") << hd() << hdVideo << YCbCr { 143, 148, 79 } << QColor(60, 170, 190);
        QTest::newRow("BT.709 full range the back end lost: orange")
            << hd() << Vestiq::fileColours(1, true) << YCbCr { 103, 94, 190 } << QColor(201, 80, 40);
        QTest::newRow("BT.601 video range: teal")
            << sd << FileColours {} << YCbCr { 136, 153, 78 } << QColor(60, 171, 190);
        QTest::newRow("BT.601 full range the back end lost: orange")
            << sd << Vestiq::fileColours(6, true) << YCbCr { 111, 88, 191 } << QColor(199, 80, 40);
        QTest::newRow("BT.2020 video range: orange")
            << bt2020 << Vestiq::fileColours(9, false) << YCbCr { 110, 96, 182 } << QColor(200, 80, 41);
        QTest::newRow("BT.2020 full range the back end lost: orange")
            << bt2020 << Vestiq::fileColours(9, true) << YCbCr { 109, 91, 190 } << QColor(200, 80, 39);
        QTest::newRow("BT.2020 full range as a back end that keeps it describes it: orange")
            << described(720, Format::ColorSpace_BT2020, Format::ColorRange_Full) << Vestiq::fileColours(9, true)
            << YCbCr { 109, 91, 190 } << QColor(200, 80, 39);
        QTest::newRow("BT.2020 full range the back end lost: teal")
            << bt2020 << Vestiq::fileColours(9, true) << YCbCr { 142, 153, 72 } << QColor(59, 170, 189);
        QTest::newRow("SMPTE 240M video range: orange")
            << smpte240m << Vestiq::fileColours(7, false) << YCbCr { 104, 98, 183 } << QColor(201, 80, 40);
        QTest::newRow("SMPTE 240M full range the back end lost: teal")
            << smpte240m << Vestiq::fileColours(7, true) << YCbCr { 148, 151, 72 } << QColor(60, 169, 190);
        QTest::newRow("a full-range flag with an unspecified matrix, HD: BT.709 full range")
            << hd() << Vestiq::fileColours(2, true) << YCbCr { 103, 94, 190 } << QColor(201, 80, 40);
        QTest::newRow("a full-range flag with an unspecified matrix, SD: BT.601 full range")
            << sd << Vestiq::fileColours(2, true) << YCbCr { 139, 157, 71 } << QColor(59, 170, 190);
        QTest::newRow("untagged HD is BT.709")
            << described(720, Format::ColorSpace_Undefined, Format::ColorRange_Unknown) << FileColours {}
            << YCbCr { 104, 98, 182 } << QColor(199, 80, 39);
        QTest::newRow("untagged SD is BT.601")
            << described(480, Format::ColorSpace_Undefined, Format::ColorRange_Unknown) << FileColours {}
            << YCbCr { 112, 93, 184 } << QColor(201, 80, 41);
        // Each layout the decoders hand over, in BT.709 video range.
        QTest::newRow("three planes, Cr before Cb")
            << hd(Format::Format_YV12) << hdVideo << YCbCr { 104, 98, 182 } << QColor(199, 80, 39);
        QTest::newRow("4:2:2 planes") << hd(Format::Format_YUV422P) << hdVideo << YCbCr { 104, 98, 182 }
                                      << QColor(199, 80, 39);
        QTest::newRow("interleaved chroma")
            << hd(Format::Format_NV12) << hdVideo << YCbCr { 143, 148, 79 } << QColor(60, 170, 190);
        QTest::newRow("interleaved chroma, Cr before Cb")
            << hd(Format::Format_NV21) << hdVideo << YCbCr { 104, 98, 182 } << QColor(199, 80, 39);
        QTest::newRow("10 bits in 16-bit words: orange")
            << hd(Format::Format_P010) << hdVideo << YCbCr { 417, 393, 729 } << QColor(200, 80, 40);
        QTest::newRow("10 bits in 16-bit words: teal")
            << hd(Format::Format_P010) << hdVideo << YCbCr { 573, 591, 316 } << QColor(60, 170, 190);
        QTest::newRow("10 bits, BT.601 video range")
            << described(480, Format::ColorSpace_BT601, Format::ColorRange_Video, Format::Format_P010) << FileColours {}
            << YCbCr { 446, 370, 734 } << QColor(200, 80, 40);
        QTest::newRow("packed 4:4:4 pixels")
            << hd(Format::Format_AYUV) << hdVideo << YCbCr { 143, 148, 79 } << QColor(60, 170, 190);
        // What GStreamer may convert a stream to on its way to Qt's sink.
        QTest::newRow("4:2:2 pixel pairs, luma first")
            << hd(Format::Format_YUYV) << hdVideo << YCbCr { 104, 98, 182 } << QColor(199, 80, 39);
        QTest::newRow("4:2:2 pixel pairs, chroma first")
            << hd(Format::Format_UYVY) << hdVideo << YCbCr { 143, 148, 79 } << QColor(60, 170, 190);
    }

    // What the video view shows: Qt's video output with the table of the Qt library loaded where
    // the player leaves the frame to it, else the player's own shader, each applying its matrix to
    // the samples as the GPU reads them.
    void framesAreDrawnInFfmpegsColours()
    {
        QFETCH(Format, frame);
        QFETCH(FileColours, file);
        QFETCH(YCbCr, ycbcr);
        QFETCH(QColor, ffmpeg);

        const Format truth = Vestiq::trueFormat(frame, file);
        const bool leftToQt = Vestiq::drawnExactly(frame, truth);
        const QColor shown = rgbOf((leftToQt ? qtMatrix(frame) : Vestiq::yuvToRgb(truth)) * sampled(frame, ycbcr));
        QVERIFY2(near(shown, ffmpeg, 2),
                 qPrintable(QStringLiteral("shown %1 by %2, ffmpeg %3")
                                .arg(shown.name(), leftToQt ? "Qt" : "the player", ffmpeg.name())));
    }

    // What a screenshot or a preview keeps.
    void aKeptFrameHasFfmpegsColoursToo_data() { framesAreDrawnInFfmpegsColours_data(); }
    void aKeptFrameHasFfmpegsColoursToo()
    {
        QFETCH(Format, frame);
        QFETCH(FileColours, file);
        QFETCH(YCbCr, ycbcr);
        QFETCH(QColor, ffmpeg);

        const QImage image = Vestiq::frameImage(frameOf(frame, ycbcr), file);
        QCOMPARE(image.size(), frame.frameSize());
        const QColor kept = image.pixelColor(1, 1);
        QVERIFY2(near(kept, ffmpeg, 2),
                 qPrintable(QStringLiteral("kept %1, ffmpeg %2").arg(kept.name(), ffmpeg.name())));
    }

    // A preview's picture, fitted into its box, has the colour of the frame's tiles where it
    // shows them, in each layout, where whole squares of pixels fit the box exactly and where
    // what they leave is scaled, up to the right and bottom edges.
    void aFittedPictureAveragesTheFrame_data()
    {
        QTest::addColumn<Format>("frame");
        QTest::addColumn<QSize>("fitted");
        QTest::newRow("1080p in squares of 8") << sized(QSize(1920, 1080), Format::Format_YUV420P) << QSize(240, 135);
        QTest::newRow("720p in squares of 5, scaled")
            << sized(QSize(1280, 720), Format::Format_YUV420P) << QSize(240, 135);
        QTest::newRow("interleaved chroma, odd height")
            << sized(QSize(854, 481), Format::Format_NV12) << QSize(240, 135);
        QTest::newRow("10 bits in 16-bit words") << sized(QSize(1280, 720), Format::Format_P010) << QSize(240, 135);
        QTest::newRow("4:2:2 pixel pairs") << sized(QSize(1280, 720), Format::Format_YUYV) << QSize(240, 135);
        QTest::newRow("packed 4:4:4 pixels, 4:3") << sized(QSize(640, 480), Format::Format_AYUV) << QSize(213, 160);
        QTest::newRow("a frame that fits keeps its size")
            << sized(QSize(160, 96), Format::Format_YUV420P) << QSize(160, 96);
    }

    void aFittedPictureAveragesTheFrame()
    {
        QFETCH(Format, frame);
        QFETCH(QSize, fitted);

        const QVideoFrame tiles = tiledFrame(frame);
        const FileColours colours = Vestiq::fileColours(1, false);
        const QImage full = Vestiq::frameImage(tiles, colours);
        const QImage picture = Vestiq::frameImage(tiles, colours, QSize(240, 160));
        QCOMPARE(picture.size(), fitted);
        // The middle of each tile, whole or cut by the frame's edge to half its size or more, and
        // the picture's last column and row where such a tile reaches the frame's edge.
        const QSize size = frame.frameSize();
        for (int tileY = 0; tileY + 40 <= size.height(); tileY += 80)
            for (int tileX = 0; tileX + 40 <= size.width(); tileX += 80)
            {
                const QPoint middle((tileX + std::min(tileX + 80, size.width())) / 2,
                                    (tileY + std::min(tileY + 80, size.height())) / 2);
                const QPoint shown(middle.x() * fitted.width() / size.width(),
                                   middle.y() * fitted.height() / size.height());
                QList<QPoint> points { shown };
                if (tileX + 80 >= size.width())
                    points.append(QPoint(fitted.width() - 1, shown.y()));
                if (tileY + 80 >= size.height())
                    points.append(QPoint(shown.x(), fitted.height() - 1));
                for (const QPoint point : points)
                    QVERIFY2(near(picture.pixelColor(point), full.pixelColor(middle), 2),
                             qPrintable(QStringLiteral("(%1, %2) of the tile at (%3, %4): %5, the frame %6")
                                            .arg(point.x())
                                            .arg(point.y())
                                            .arg(tileX)
                                            .arg(tileY)
                                            .arg(picture.pixelColor(point).name(), full.pixelColor(middle).name())));
            }
    }

    // A square of 266 x 266 pixels of the brightest 10-bit luma sums past 32 bits: the mean is
    // still the frame's colour.
    void aFrameFarLargerThanTheBoxKeepsItsColour()
    {
        const Format format = sized(QSize(64000, 267), Format::Format_P010);
        const QVideoFrame frame = frameOf(format, YCbCr { 1019, 512, 512 });
        const FileColours colours = Vestiq::fileColours(1, false);
        const QColor expected = Vestiq::frameImage(frame, colours).pixelColor(0, 0);
        const QImage picture = Vestiq::frameImage(frame, colours, QSize(240, 160));
        QCOMPARE(picture.size(), QSize(240, 1));
        for (const QPoint point : { QPoint(0, 0), QPoint(239, 0) })
            QVERIFY2(near(picture.pixelColor(point), expected, 2),
                     qPrintable(picture.pixelColor(point).name() + " against " + expected.name()));
    }

    // Qt lays out its own frames of an odd height with height / 2 chroma rows: the last one
    // serves the picture's last row. Neither is a null picture, nor one read past the planes.
    void oddSizesInQtsLayout_data()
    {
        QTest::addColumn<Format>("frame");
        QTest::newRow("three planes, 854 x 481") << sized(QSize(854, 481), Format::Format_YUV420P);
        QTest::newRow("three planes, Cr before Cb, 854 x 481") << sized(QSize(854, 481), Format::Format_YV12);
        // Qt sizes its own 4:2:2 frames as 4:2:0 ones: chroma rows of 216 bytes for 427 samples.
        QTest::newRow("4:2:2 planes, 854 x 481") << sized(QSize(854, 481), Format::Format_YUV422P);
        for (const Format::PixelFormat pixels : { Format::Format_YUV420P, Format::Format_YV12, Format::Format_YUV422P,
                                                  Format::Format_NV12, Format::Format_NV21, Format::Format_P010,
                                                  Format::Format_AYUV, Format::Format_YUYV, Format::Format_UYVY })
            QTest::addRow("%s, 3 x 3", qPrintable(Format::pixelFormatToString(pixels))) << sized(QSize(3, 3), pixels);
    }

    void oddSizesInQtsLayout()
    {
        QFETCH(Format, frame);

        const bool ten = tenBits(frame);
        const YCbCr orange = ten ? YCbCr { 417, 393, 729 } : YCbCr { 104, 98, 182 };
        const QImage image = Vestiq::frameImage(frameOf(frame, orange), Vestiq::fileColours(1, false));
        QCOMPARE(image.size(), frame.frameSize());
        for (const QPoint corner : { QPoint(0, 0), QPoint(image.width() - 1, image.height() - 1) })
            QVERIFY2(near(image.pixelColor(corner), QColor(199, 80, 39), 2),
                     qPrintable(image.pixelColor(corner).name()));
    }

    // The two pixels of a pair share their chroma, each keeps its own luma: black, then white.
    void pixelPairsKeepEachPixelsLuma_data()
    {
        QTest::addColumn<Format::PixelFormat>("pixels");
        QTest::addColumn<std::vector<int>>("pair");
        QTest::newRow("luma first") << Format::Format_YUYV << std::vector<int> { 16, 128, 235, 128 };
        QTest::newRow("chroma first") << Format::Format_UYVY << std::vector<int> { 128, 16, 128, 235 };
    }

    void pixelPairsKeepEachPixelsLuma()
    {
        QFETCH(Format::PixelFormat, pixels);
        QFETCH(std::vector<int>, pair);

        QVideoFrame frame(hd(pixels));
        QVERIFY(frame.map(QVideoFrame::WriteOnly));
        fill(frame, 0, pair, 1);
        frame.unmap();
        const QImage image = Vestiq::frameImage(frame, Vestiq::fileColours(1, false));
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black));
        QCOMPARE(image.pixelColor(1, 0), QColor(Qt::white));
        QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), QColor(Qt::white));
    }

    // A picture is converted in bands of rows side by side: every row of a 1080p picture, each of
    // a colour of its own, comes out as the matrix makes it, at both ends.
    void everyRowOfATallPictureIsConverted()
    {
        const Format format = described(1080, Format::ColorSpace_BT709);
        const auto codesOfRow = [](int y) { return YCbCr { 16 + y % 220, 16 + (y / 2) % 225, 240 - (y / 2) % 225 }; };
        QVideoFrame frame(format);
        QVERIFY(frame.map(QVideoFrame::WriteOnly));
        for (int y = 0; y < format.frameHeight(); ++y)
        {
            const YCbCr codes = codesOfRow(y);
            std::memset(frame.bits(0) + y * frame.bytesPerLine(0), codes.y, format.frameWidth());
            if (y % 2 == 0)
            {
                std::memset(frame.bits(1) + y / 2 * frame.bytesPerLine(1), codes.cb, format.frameWidth() / 2);
                std::memset(frame.bits(2) + y / 2 * frame.bytesPerLine(2), codes.cr, format.frameWidth() / 2);
            }
        }
        frame.unmap();

        const QImage image = Vestiq::frameImage(frame, Vestiq::fileColours(1, false));
        QCOMPARE(image.size(), format.frameSize());
        const QMatrix4x4 matrix = Vestiq::yuvToRgb(format);
        for (int y = 0; y < image.height(); ++y)
        {
            const QColor expected = rgbOf(matrix * sampled(format, codesOfRow(y)));
            for (const int x : { 0, image.width() - 1 })
                QVERIFY2(near(image.pixelColor(x, y), expected, 1),
                         qPrintable(QStringLiteral("row %1: %2, the matrix %3")
                                        .arg(y)
                                        .arg(image.pixelColor(x, y).name(), expected.name())));
        }
    }

    // A frame that is not YCbCr has no matrix to mend: Qt's own conversion serves.
    void rgbFramesKeepQtsConversion()
    {
        QVideoFrame frame(Format(QSize(64, 36), Format::Format_XRGB8888));
        QVERIFY(frame.map(QVideoFrame::WriteOnly));
        std::memset(frame.bits(0), 0x80, frame.mappedBytes(0));
        frame.unmap();
        const QImage image = Vestiq::frameImage(frame, {});
        QCOMPARE(image.size(), QSize(64, 36));
        QCOMPARE(image, frame.toImage());
    }

    // The planes are read only where the mapped bytes hold their texels: a 4 x 4 frame of three
    // planes needs 4 luma rows of 4 bytes and 2 chroma rows of 2. A plane holds the rows and
    // columns that its bytes and stride give room for; one that gives room for none is not read.
    void whatThePlanesHold_data()
    {
        QTest::addColumn<Planes>("planes");
        QTest::addColumn<int>("planeCount");
        QTest::addColumn<QList<QSize>>("held");

        static const uchar bytes[64] = {};
        const auto plane = [](int bytesPerLine, int mappedBytes) {
            return Vestiq::MappedPlane { bytes, bytesPerLine, mappedBytes };
        };
        const QSize luma(4, 4), chroma(2, 2);
        QTest::newRow("planes that hold the picture")
            << Planes { plane(4, 16), plane(2, 4), plane(2, 4) } << 3 << QList<QSize> { luma, chroma, chroma };
        QTest::newRow("the last row needs only its own bytes")
            << Planes { plane(8, 28), plane(2, 4), plane(2, 4) } << 3 << QList<QSize> { luma, chroma, chroma };
        QTest::newRow("a luma plane a byte short: three rows")
            << Planes { plane(4, 15), plane(2, 4), plane(2, 4) } << 3 << QList<QSize> { { 4, 3 }, chroma, chroma };
        QTest::newRow("a chroma plane a byte short: one row")
            << Planes { plane(4, 16), plane(2, 4), plane(2, 3) } << 3 << QList<QSize> { luma, chroma, { 2, 1 } };
        QTest::newRow("a stride narrower than a luma row: three columns")
            << Planes { plane(3, 16), plane(2, 4), plane(2, 4) } << 3 << QList<QSize> { { 3, 4 }, chroma, chroma };
        QTest::newRow("a stride narrower than a chroma row: one column")
            << Planes { plane(4, 16), plane(1, 4), plane(2, 4) } << 3 << QList<QSize> { luma, { 1, 2 }, chroma };
        QTest::newRow("a stride of zero") << Planes { plane(4, 16), plane(0, 4), plane(2, 4) } << 3 << QList<QSize> {};
        QTest::newRow("a plane without bytes")
            << Planes { plane(4, 16), Vestiq::MappedPlane { nullptr, 2, 4 }, plane(2, 4) } << 3 << QList<QSize> {};
        QTest::newRow("a plane fewer than the format has")
            << Planes { plane(4, 16), plane(2, 4), Vestiq::MappedPlane {} } << 2 << QList<QSize> {};
    }

    void whatThePlanesHold()
    {
        QFETCH(Planes, planes);
        QFETCH(int, planeCount);
        QFETCH(QList<QSize>, held);

        const std::optional<Vestiq::VideoPlanes> read =
            Vestiq::videoPlanes(Format::Format_YUV420P, QSize(4, 4), planes, planeCount);
        QCOMPARE(read.has_value(), !held.isEmpty());
        for (int index = 0; read && index < held.size(); ++index)
            QCOMPARE(read->planes[index].size, held[index]);
    }
};

QTEST_MAIN(VideoColoursTest)
#include "tst_videocolours.moc"
