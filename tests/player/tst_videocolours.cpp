#include <player/VideoColours.h>

#include <QTest>

#include <algorithm>
#include <cstring>

using Vestiq::FileColours;
using Format = QVideoFrameFormat;

Q_DECLARE_METATYPE(Vestiq::FileColours)

namespace
{
    // How the media back end describes a frame: Debian 12's GStreamer gives Qt the matrix but
    // always the video range.
    Format described(int height, Format::ColorSpace space, Format::ColorRange range = Format::ColorRange_Video)
    {
        Format format(QSize(height * 16 / 9, height), Format::Format_YUV420P);
        format.setColorSpace(space);
        format.setColorRange(range);
        return format;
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

    // A frame of the described size and one colour.
    QVideoFrame frameOf(const Format& described, const QColor& yuv)
    {
        QVideoFrame frame(described);
        frame.map(QVideoFrame::WriteOnly);
        const int values[] = { yuv.red(), yuv.green(), yuv.blue() };
        for (int plane = 0; plane < 3; ++plane)
            std::memset(frame.bits(plane), values[plane], frame.mappedBytes(plane));
        frame.unmap();
        return frame;
    }
}

class VideoColoursTest : public QObject
{
    Q_OBJECT

private slots:
    // The stripes of the test clips: their YCbCr as decoded and ffmpeg's own RGB of them
    // (scale=in_color_matrix=…:in_range=…, accurate rounding).
    void trueColours_data()
    {
        QTest::addColumn<Format>("frame");
        QTest::addColumn<FileColours>("file");
        QTest::addColumn<QColor>("yuv");
        QTest::addColumn<QColor>("ffmpeg");

        const Format hd = described(720, Format::ColorSpace_BT709);
        const Format sd = described(480, Format::ColorSpace_BT601);
        const FileColours hdVideo = Vestiq::fileColours(1, false);
        const FileColours hdFull = Vestiq::fileColours(1, true);
        const FileColours sdFull = Vestiq::fileColours(6, true);
        QTest::newRow("BT.709 video range: red") << hd << hdVideo << QColor(62, 102, 239) << QColor(253, 0, 0);
        QTest::newRow("BT.709 video range: cyan") << hd << hdVideo << QColor(188, 153, 15) << QColor(0, 255, 253);
        QTest::newRow("BT.709 full range the back end lost: red")
            << hd << hdFull << QColor(54, 99, 254) << QColor(252, 0, 0);
        QTest::newRow("BT.709 full range the back end lost: cyan")
            << hd << hdFull << QColor(201, 157, 0) << QColor(0, 255, 255);
        QTest::newRow("BT.601 video range: red") << sd << FileColours {} << QColor(81, 90, 240) << QColor(254, 0, 0);
        QTest::newRow("BT.601 full range the back end lost: grey")
            << sd << sdFull << QColor(40, 128, 128) << QColor(40, 40, 40);
        QTest::newRow("BT.601 full range the back end lost: red")
            << sd << sdFull << QColor(76, 85, 255) << QColor(254, 0, 0);
        QTest::newRow("untagged HD is BT.709: red")
            << described(720, Format::ColorSpace_Undefined, Format::ColorRange_Unknown) << FileColours {}
            << QColor(81, 90, 240) << QColor(255, 24, 0);
        QTest::newRow("untagged HD as GStreamer describes it: cyan")
            << hd << FileColours {} << QColor(170, 166, 16) << QColor(0, 231, 255);
        QTest::newRow("untagged SD is BT.601: red")
            << described(480, Format::ColorSpace_Undefined, Format::ColorRange_Unknown) << FileColours {}
            << QColor(81, 90, 240) << QColor(254, 0, 0);
    }

    // What the video view shows: Qt's shader where it is exact, else its own with this matrix.
    void trueColours()
    {
        QFETCH(Format, frame);
        QFETCH(FileColours, file);
        QFETCH(QColor, yuv);
        QFETCH(QColor, ffmpeg);

        const QVector4D sampled(yuv.red() / 255.0f, yuv.green() / 255.0f, yuv.blue() / 255.0f, 1.0f);
        const QColor shown = rgbOf(Vestiq::yuvToRgb(Vestiq::trueFormat(frame, file)) * sampled);
        QVERIFY2(near(shown, ffmpeg, 2),
                 qPrintable(QStringLiteral("shown %1, ffmpeg %2").arg(shown.name(), ffmpeg.name())));
    }

    // What a screenshot or a preview keeps.
    void frameImage_data() { trueColours_data(); }
    void frameImage()
    {
        QFETCH(Format, frame);
        QFETCH(FileColours, file);
        QFETCH(QColor, yuv);
        QFETCH(QColor, ffmpeg);

        const QImage image = Vestiq::frameImage(frameOf(frame, yuv), file);
        QCOMPARE(image.size(), frame.frameSize());
        const QColor kept = image.pixelColor(1, 1);
        QVERIFY2(near(kept, ffmpeg, 2),
                 qPrintable(QStringLiteral("kept %1, ffmpeg %2").arg(kept.name(), ffmpeg.name())));
    }

    // Where Qt's own matrix is exact, Qt's video output draws the frames.
    void qtDrawsWhereItsMatrixIsExact()
    {
        const Format sd = described(480, Format::ColorSpace_BT601);
        QVERIFY(Vestiq::drawnExactly(sd, sd));
        QVERIFY(Vestiq::drawnExactly(sd, Vestiq::trueFormat(sd, Vestiq::fileColours(2, true))));
        QVERIFY(!Vestiq::drawnExactly(sd, Vestiq::trueFormat(sd, Vestiq::fileColours(6, true))));
        const Format hd = described(720, Format::ColorSpace_BT709);
        QCOMPARE(Vestiq::drawnExactly(hd, hd), QT_VERSION >= QT_VERSION_CHECK(6, 5, 1));
    }
};

QTEST_GUILESS_MAIN(VideoColoursTest)
#include "tst_videocolours.moc"
