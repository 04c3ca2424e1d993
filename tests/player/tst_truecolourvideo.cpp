// The picture of the video view as its two layers draw it, Qt's video output and the player's own
// drawing above it, on a real renderer: run under an X server with QT_QPA_PLATFORM=xcb (offscreen
// draws no video). Signed exports play through the player facade, which hands the file's colours
// to the drawing as the view binds them.
#include "MediaFixture.h"

#include <ColourStripes.h>
#include <VideoViewScene.h>

#include <QDir>
#include <QScopeGuard>
#include <QTest>
#include <QVideoFrame>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <cstring>
#include <functional>

Q_IMPORT_QML_PLUGIN(vestiqPlugin)

using Format = QVideoFrameFormat;

namespace
{
    // The clips' size: their picture fills the view pixel for pixel.
    constexpr int kViewWidth = 320, kViewHeight = 240;
    // How much the zoomed grab magnifies the picture, about the middle of its first stripe.
    constexpr double kZoom = 3;

    // Colours as a camera may record them, with ffmpeg's RGB of each: BT.709 video range.
    const QColor kRedYuv(63, 102, 240), kRed(255, 1, 0);
    const QColor kCyanYuv(188, 154, 16), kCyan(0, 254, 255);
    // An SD frame in BT.601 video range, which Qt 6.4 draws right.
    const QColor kSdRedYuv(81, 90, 240), kSdRed(254, 0, 0);

    bool near(const QColor& a, const QColor& b)
    {
        return ColourStripes::difference(a.rgb(), b.rgb()) <= ColourStripes::kTolerance;
    }

    // A frame as the media back end describes HD video (BT.709, video range), or SD in BT.601;
    // `colourAt(x)` gives each column's YCbCr. Planes are laid out as Qt lays out its own frames.
    QVideoFrame frameOf(Format::PixelFormat pixels, int height, const std::function<QColor(int)>& colourAt,
                        QVideoFrame::RotationAngle rotation = QVideoFrame::Rotation0)
    {
        Format format(QSize(height * 16 / 9, height), pixels);
        format.setColorSpace(height > 576 ? Format::ColorSpace_BT709 : Format::ColorSpace_BT601);
        format.setColorRange(Format::ColorRange_Video);
        QVideoFrame frame(format);
        frame.setRotationAngle(rotation);
        if (!frame.map(QVideoFrame::WriteOnly))
            return {};
        const bool pairs = pixels == Format::Format_YUYV || pixels == Format::Format_UYVY;
        const bool interleaved = pixels == Format::Format_NV12 || pixels == Format::Format_NV21;
        const bool crFirst = pixels == Format::Format_YV12 || pixels == Format::Format_NV21;
        const int chromaRows = pixels == Format::Format_YUV422P ? 1 : 2;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
            {
                const QColor yuv = colourAt(x);
                if (pairs)
                {
                    // (Y0, Cb, Y1, Cr) or (Cb, Y0, Cr, Y1): the pair's chroma is its first pixel's.
                    uchar* pair = frame.bits(0) + y * frame.bytesPerLine(0) + x / 2 * 4;
                    const bool lumaFirst = pixels == Format::Format_YUYV;
                    pair[(lumaFirst ? 0 : 1) + x % 2 * 2] = uchar(yuv.red());
                    if (x % 2 == 0)
                    {
                        pair[lumaFirst ? 1 : 0] = uchar(yuv.green());
                        pair[lumaFirst ? 3 : 2] = uchar(yuv.blue());
                    }
                    continue;
                }
                frame.bits(0)[y * frame.bytesPerLine(0) + x] = uchar(yuv.red());
                if (x % 2 || y % chromaRows)
                    continue;
                const uchar cb = uchar(yuv.green()), cr = uchar(yuv.blue());
                const int row = y / chromaRows, column = x / 2;
                const qsizetype chroma = qsizetype(row) * frame.bytesPerLine(1) + (interleaved ? 2 : 1) * column;
                if (chroma + 1 >= frame.mappedBytes(1))
                    continue;
                if (interleaved)
                {
                    frame.bits(1)[chroma] = crFirst ? cr : cb;
                    frame.bits(1)[chroma + 1] = crFirst ? cb : cr;
                }
                else
                {
                    frame.bits(1)[chroma] = crFirst ? cr : cb;
                    frame.bits(2)[chroma] = crFirst ? cb : cr;
                }
            }
        frame.unmap();
        return frame;
    }

    QVideoFrame plainFrame(Format::PixelFormat pixels, const QColor& yuv, int height = 720)
    {
        return frameOf(pixels, height, [yuv](int) { return yuv; });
    }
}

Q_DECLARE_METATYPE(Format::PixelFormat)

class TrueColourVideoTest : public QObject
{
    Q_OBJECT

private:
    VideoViewScene m_scene { QSize(kViewWidth, kViewHeight) };

    // Hands the frame to the video output's sink, as the back end does.
    QImage shown(const QVideoFrame& frame)
    {
        m_scene.sink()->setVideoFrame(frame);
        return m_scene.drawn();
    }

    QColor pixelAt(const QImage& picture, double x, double y)
    {
        return picture.pixelColor(int(x * picture.width()), int(y * picture.height()));
    }

    void keep(const QImage& picture, const QString& name)
    {
        const QString folder = qEnvironmentVariable("ZELVAR_ARTEFACTS");
        if (!folder.isEmpty() && QDir().mkpath(folder))
            picture.save(folder + "/" + name + ".png");
    }

    // The later tests draw in the first size, whatever a test that resizes the view finds.
    auto firstSizeAfterwards()
    {
        return qScopeGuard([this] {
            m_scene.view().resize(kViewWidth, kViewHeight);
            QTRY_COMPARE(m_scene.view().grabWindow().size(), QSize(kViewWidth, kViewHeight));
        });
    }

    QString artefactName(const QString& what)
    {
        return QString(QTest::currentDataTag()).remove(',').remove(':').replace(' ', '-') + "-" + what;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == "xcb", "draws only on a real renderer: run it under xcb");
        QVERIFY(m_scene.show());
    }

    void eachLayoutInItsTrueColours_data()
    {
        QTest::addColumn<Format::PixelFormat>("pixels");
        QTest::newRow("three planes") << Format::Format_YUV420P;
        QTest::newRow("three planes, Cr before Cb") << Format::Format_YV12;
        QTest::newRow("interleaved chroma") << Format::Format_NV12;
        QTest::newRow("interleaved chroma, Cr before Cb") << Format::Format_NV21;
        // Qt 6.4 sizes its own 4:2:2 frames as 4:2:0 ones: their chroma rows hold half a row.
        QTest::newRow("4:2:2 planes whose chroma rows hold half the picture") << Format::Format_YUV422P;
        // What GStreamer may convert a stream to on its way to Qt's sink.
        QTest::newRow("4:2:2 pixel pairs, luma first") << Format::Format_YUYV;
        QTest::newRow("4:2:2 pixel pairs, chroma first") << Format::Format_UYVY;
    }

    // Each frame of a playing video replaces the last one on screen, in ffmpeg's colours.
    void eachLayoutInItsTrueColours()
    {
        QFETCH(Format::PixelFormat, pixels);

        const QImage red = shown(plainFrame(pixels, kRedYuv));
        QVERIFY(m_scene.active());
        QVERIFY2(near(pixelAt(red, 0.5, 0.5), kRed), qPrintable(pixelAt(red, 0.5, 0.5).name()));

        const QImage cyan = shown(plainFrame(pixels, kCyanYuv));
        keep(cyan, artefactName("cyan"));
        QVERIFY2(near(pixelAt(cyan, 0.5, 0.5), kCyan), qPrintable(pixelAt(cyan, 0.5, 0.5).name()));
    }

    // A frame to be shown turned a quarter clockwise puts its left half at the top, fitted into
    // the view between bars.
    void aTurnedFrameIsShownTurnedBetweenBars()
    {
        const QImage turned = shown(frameOf(
            Format::Format_YUV420P, 720, [](int x) { return x < 640 ? kRedYuv : kCyanYuv; }, QVideoFrame::Rotation90));
        keep(turned, QStringLiteral("turned"));
        QVERIFY2(near(pixelAt(turned, 0.5, 0.25), kRed), qPrintable(pixelAt(turned, 0.5, 0.25).name()));
        QVERIFY2(near(pixelAt(turned, 0.5, 0.75), kCyan), qPrintable(pixelAt(turned, 0.5, 0.75).name()));
        QCOMPARE(pixelAt(turned, 0.1, 0.5), QColor(Qt::black));
    }

    // The picture is fitted anew to the view's new size, with no new frame.
    void fittedToANewSize()
    {
        QVERIFY(near(pixelAt(shown(plainFrame(Format::Format_YUV420P, kRedYuv)), 0.5, 0.5), kRed));
        const auto restore = firstSizeAfterwards();
        m_scene.view().resize(kViewHeight, kViewWidth);
        // A loaded machine may grab the window at its new size before the picture is fitted to it.
        QImage portrait;
        QTRY_VERIFY((portrait = m_scene.view().grabWindow()).size() == QSize(kViewHeight, kViewWidth)
                    && pixelAt(portrait, 0.5, 0.1) == QColor(Qt::black));
        keep(portrait, QStringLiteral("resized"));
        QVERIFY2(near(pixelAt(portrait, 0.5, 0.5), kRed), qPrintable(pixelAt(portrait, 0.5, 0.5).name()));
    }

    // Columns of one pixel, black and white, drawn one texel on each pixel, come out as they are
    // (the nearest texel is sampled there); magnified, the picture is filtered smoothly between
    // them, as anywhere else.
    void finestDetailPixelForPixel()
    {
        // An HD frame (the player leaves SD frames to Qt) in a view of its size.
        const QSize hd(1280, 720);
        const auto restore = firstSizeAfterwards();
        m_scene.view().resize(hd);
        QTRY_COMPARE(m_scene.view().grabWindow().size(), hd);
        const QColor blackYuv(16, 128, 128), whiteYuv(235, 128, 128);
        const QImage onPixels =
            shown(frameOf(Format::Format_YUV420P, hd.height(), [&](int x) { return x % 2 ? whiteYuv : blackYuv; }));
        keep(onPixels, QStringLiteral("columns"));
        QVERIFY(m_scene.active());
        for (const int y : { 0, hd.height() / 2, hd.height() - 4 })
            for (int x = 0; x < hd.width(); ++x)
            {
                const QColor drawn = onPixels.pixelColor(x, y);
                QVERIFY2(near(drawn, x % 2 ? Qt::white : Qt::black),
                         qPrintable(QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(drawn.name())));
            }

        const QImage magnified = m_scene.zoomed(QPointF(hd.width() / 2.0 + 0.25, hd.height() / 2.0), kZoom);
        keep(magnified, QStringLiteral("columns-zoomed"));
        int blended = 0;
        for (int x = 0; x < hd.width(); ++x)
        {
            const int grey = qGray(magnified.pixel(x, hd.height() / 2));
            blended += grey > 40 && grey < 215 ? 1 : 0;
        }
        QVERIFY2(blended >= hd.width() / 3,
                 qPrintable(QStringLiteral("%1 of %2 pixels between black and white").arg(blended).arg(hd.width())));
    }

    void framesLeftToQt_data()
    {
        QTest::addColumn<QVideoFrame>("frame");
        QTest::addColumn<QColor>("qt");
        QTest::newRow("an SD frame in BT.601, which Qt draws right")
            << plainFrame(Format::Format_YUV420P, kSdRedYuv, 480) << kSdRed;
        QVideoFrame rgb(Format(QSize(64, 36), Format::Format_XRGB8888));
        rgb.map(QVideoFrame::WriteOnly);
        std::memset(rgb.bits(0), 0x80, rgb.mappedBytes(0));
        rgb.unmap();
        QTest::newRow("an RGB frame, which has no YCbCr matrix") << rgb << QColor(0x80, 0x80, 0x80);
    }

    // Frames the player does not draw are Qt's video output's, in a new view and after frames the
    // player drew: its drawing gives way and Qt's picture shows.
    void framesLeftToQt()
    {
        QFETCH(QVideoFrame, frame);
        QFETCH(QColor, qt);

        QVERIFY(m_scene.newView());
        const QImage first = shown(frame);
        keep(first, artefactName("qt"));
        QVERIFY(!m_scene.active());
        QVERIFY2(near(pixelAt(first, 0.5, 0.5), qt), qPrintable(pixelAt(first, 0.5, 0.5).name()));

        QVERIFY(near(pixelAt(shown(plainFrame(Format::Format_YUV420P, kRedYuv)), 0.5, 0.5), kRed));
        QVERIFY(m_scene.active());
        const QImage after = shown(frame);
        QVERIFY(!m_scene.active());
        QVERIFY2(pixelAt(after, 0.5, 0.5) != QColor(Qt::black), "no picture");
    }

    // Exports of every stream a camera may record (ffmpeg's clips in the fixture builder's signed
    // wrapper), the matrix and range ffmpeg converts them with.
    void eachExportInItsTrueColours_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("matrix");
        QTest::addColumn<QString>("range");

        for (const QString codec : { "h264", "h265" })
            for (const auto& [pixels, name] :
                 { std::pair { "yuv420p", "8-bit 4:2:0" }, std::pair { "yuv420p10le", "10-bit 4:2:0" },
                   std::pair { "yuv422p", "8-bit 4:2:2" }, std::pair { "yuv422p10le", "10-bit 4:2:2" },
                   std::pair { "yuv444p", "8-bit 4:4:4" }, std::pair { "yuv444p10le", "10-bit 4:4:4" } })
                QTest::addRow("%s %s, BT.709 video range", codec == "h264" ? "H.264" : "H.265", name)
                    << QStringLiteral("signed_%1_%2_bt709_tv").arg(codec, pixels) << "bt709"
                    << "limited";
        for (const ColourStripes::Export& colours : ColourStripes::kMatrixExports)
            QTest::newRow(colours.description) << colours.fixture << colours.matrix << colours.range;
    }

    // On screen, zoomed in and as a screenshot or preview keeps it, each stripe within 3 units of
    // ffmpeg's own conversion.
    void eachExportInItsTrueColours()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, matrix);
        QFETCH(QString, range);

        const QImage ffmpeg =
            ColourStripes::ffmpegFrame(fixturePath(fixture), 0, ColourStripes::conversion(matrix, range));
        QCOMPARE(ffmpeg.size(), QSize(kViewWidth, kViewHeight));
        keep(ffmpeg, artefactName("ffmpeg"));

        QVERIFY(m_scene.open(fixturePath(fixture)));
        const QImage screen = m_scene.drawn();
        keep(screen, artefactName("screen"));
        const QStringList onScreen = ColourStripes::differingStripes(screen, screen.rect(), ffmpeg);
        QVERIFY2(onScreen.isEmpty(), qPrintable(onScreen.join("; ")));

        const QPointF firstStripe = ColourStripes::stripeMiddle(0, screen.rect());
        const QImage zoomed = m_scene.zoomed(firstStripe, kZoom);
        keep(zoomed, artefactName("zoomed"));
        QVERIFY2(zoomed != screen, "the zoom does not show");
        const QRgb zoomedStripe = zoomed.pixel(firstStripe.toPoint());
        const QRgb ffmpegStripe = ffmpeg.pixel(firstStripe.toPoint());
        QVERIFY2(ColourStripes::difference(zoomedStripe, ffmpegStripe) <= ColourStripes::kTolerance,
                 qPrintable(QStringLiteral("zoomed: ours %1, ffmpeg %2")
                                .arg(QColor(zoomedStripe).name(), QColor(ffmpegStripe).name())));

        const QImage kept = Vestiq::frameImage(m_scene.sink()->videoFrame(), m_scene.controller().fileColours());
        keep(kept, artefactName("saved"));
        QCOMPARE(kept.size(), ffmpeg.size());
        const QStringList saved = ColourStripes::differingStripes(kept, kept.rect(), ffmpeg);
        QVERIFY2(saved.isEmpty(), qPrintable(saved.join("; ")));
    }
};

QTEST_MAIN(TrueColourVideoTest)
#include "tst_truecolourvideo.moc"
