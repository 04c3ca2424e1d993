// The video view's own drawing of frames whose colours Qt 6.4 draws wrong, on a real renderer:
// run under an X server with QT_QPA_PLATFORM=xcb (offscreen draws no video).
#include <QDir>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QVideoFrame>
#include <QVideoSink>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <cstring>
#include <functional>

Q_IMPORT_QML_PLUGIN(vestiqPlugin)

using Format = QVideoFrameFormat;

namespace
{
    constexpr int kViewWidth = 320, kViewHeight = 180;
    // The most a channel may differ from ffmpeg's conversion of the same YCbCr.
    constexpr int kTolerance = 3;

    // The stripes of the colour tests' clips: their YCbCr and ffmpeg's RGB for BT.709 video range.
    const QColor kRedYuv(62, 102, 239), kRed(253, 0, 0);
    const QColor kCyanYuv(188, 153, 15), kCyan(0, 255, 253);
    // An SD frame in BT.601, which Qt 6.4 draws right.
    const QColor kSdRedYuv(81, 90, 240);

    bool near(const QColor& a, const QColor& b)
    {
        return std::abs(a.red() - b.red()) <= kTolerance && std::abs(a.green() - b.green()) <= kTolerance
            && std::abs(a.blue() - b.blue()) <= kTolerance;
    }

    // A frame as the media back end describes HD video (BT.709, video range), or SD in BT.601;
    // `colourAt(x)` gives each column's YCbCr.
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
        const bool interleaved = pixels == Format::Format_NV12 || pixels == Format::Format_NV21;
        const bool crFirst = pixels == Format::Format_YV12 || pixels == Format::Format_NV21;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
            {
                const QColor yuv = colourAt(x);
                frame.bits(0)[y * frame.bytesPerLine(0) + x] = uchar(yuv.red());
                if (x % 2 || y % 2)
                    continue;
                const uchar cb = uchar(yuv.green()), cr = uchar(yuv.blue());
                const int row = y / 2, column = x / 2;
                if (interleaved)
                {
                    uchar* pair = frame.bits(1) + row * frame.bytesPerLine(1) + 2 * column;
                    pair[0] = crFirst ? cr : cb;
                    pair[1] = crFirst ? cb : cr;
                }
                else
                {
                    frame.bits(1)[row * frame.bytesPerLine(1) + column] = crFirst ? cr : cb;
                    frame.bits(2)[row * frame.bytesPerLine(2) + column] = crFirst ? cb : cr;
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
    QQuickView m_view;
    QVideoSink m_sink;
    QQuickItem* m_video = nullptr;

    // Hands the frame to the sink as the back end does and returns the window's picture once
    // the item has drawn it.
    QImage shown(const QVideoFrame& frame)
    {
        m_sink.setVideoFrame(frame);
        // The item takes frames through a queued connection and draws on the next frame.
        QCoreApplication::processEvents();
        QTest::qWait(50);
        return m_view.grabWindow();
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

private slots:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == "xcb", "draws only on a real renderer: run it under xcb");
        m_view.setColor(Qt::black);
        m_view.setResizeMode(QQuickView::SizeRootObjectToView);
        m_view.setInitialProperties({ { "videoSink", QVariant::fromValue(&m_sink) } });
        m_view.setSource(QUrl("data:text/plain,import vestiq; TrueColourVideo {}"));
        m_view.resize(kViewWidth, kViewHeight);
        m_view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_view));
        m_video = m_view.rootObject();
        QVERIFY(m_video);
    }

    void eachLayoutInItsTrueColours_data()
    {
        QTest::addColumn<Format::PixelFormat>("pixels");
        QTest::newRow("three planes") << Format::Format_YUV420P;
        QTest::newRow("three planes, Cr before Cb") << Format::Format_YV12;
        QTest::newRow("interleaved chroma") << Format::Format_NV12;
        QTest::newRow("interleaved chroma, Cr before Cb") << Format::Format_NV21;
    }

    // Each frame of a playing video replaces the last one on screen, in ffmpeg's colours.
    void eachLayoutInItsTrueColours()
    {
        QFETCH(Format::PixelFormat, pixels);

        const QImage red = shown(plainFrame(pixels, kRedYuv));
        QVERIFY(m_video->property("active").toBool());
        QVERIFY2(near(pixelAt(red, 0.5, 0.5), kRed), qPrintable(pixelAt(red, 0.5, 0.5).name()));

        const QImage cyan = shown(plainFrame(pixels, kCyanYuv));
        keep(cyan, QStringLiteral("cyan-%1").arg(QString(QTest::currentDataTag()).remove(',').replace(' ', '-')));
        QVERIFY2(near(pixelAt(cyan, 0.5, 0.5), kCyan), qPrintable(pixelAt(cyan, 0.5, 0.5).name()));
    }

    // A frame to be shown turned a quarter clockwise puts its left half at the top, fitted into
    // the view between bars.
    void turnedFrame()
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
        m_view.resize(kViewHeight, kViewWidth);
        QTRY_COMPARE(m_view.grabWindow().size(), QSize(kViewHeight, kViewWidth));
        const QImage portrait = m_view.grabWindow();
        keep(portrait, QStringLiteral("resized"));
        QVERIFY2(near(pixelAt(portrait, 0.5, 0.5), kRed), qPrintable(pixelAt(portrait, 0.5, 0.5).name()));
        QCOMPARE(pixelAt(portrait, 0.5, 0.1), QColor(Qt::black));
        m_view.resize(kViewWidth, kViewHeight);
        QTRY_COMPARE(m_view.grabWindow().size(), QSize(kViewWidth, kViewHeight));
    }

    // Frames Qt draws right are left to the video output: the item stops drawing.
    void framesQtDrawsRightAreLeftToIt()
    {
        QVERIFY(near(pixelAt(shown(plainFrame(Format::Format_YUV420P, kRedYuv)), 0.5, 0.5), kRed));
        const QImage sd = shown(plainFrame(Format::Format_YUV420P, kSdRedYuv, 480));
        QVERIFY(!m_video->property("active").toBool());
        QCOMPARE(pixelAt(sd, 0.5, 0.5), QColor(Qt::black));
    }
};

QTEST_MAIN(TrueColourVideoTest)
#include "tst_truecolourvideo.moc"
