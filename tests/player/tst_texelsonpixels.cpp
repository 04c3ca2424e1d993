// Where the video view's picture lands one texel on each pixel, through the matrices that Qt
// Quick's renderer hands its material: there, and only there, the nearest texel is sampled.
#include <qt/qml/vestiq/video/TexelsOnPixels.h>

#include <QTest>

namespace
{
    // The item's coordinates to normalized device coordinates, as the scene graph gives them: the
    // window's orthographic projection in points, over the item's own transform.
    QMatrix4x4 toDevice(QSize targetPixels, double pixelRatio, const QMatrix4x4& item)
    {
        QMatrix4x4 projection;
        // The rectangle's top left corner becomes (-1, 1) and its bottom right (1, -1). At a pixel
        // ratio of 2, a target of 1920 by 1200 pixels is 960 by 600 points.
        projection.ortho(QRectF(QPointF(0, 0), QSizeF(targetPixels) / pixelRatio));
        // The item's transform applies first, in points; in the other order, a move by 7 would
        // count in device units, where the whole window is 2 wide.
        return projection * item;
    }

    // A point is scaled first and then moved. With (-960, -600, 2) the point (960, 600) stays
    // where it is, which zooms about the centre of a 1920 by 1200 screen.
    QMatrix4x4 moved(double x, double y, double scale = 1)
    {
        QMatrix4x4 item;
        item.translate(float(x), float(y));
        item.scale(float(scale));
        return item;
    }
}

class TexelsOnPixelsTest : public QObject
{
    Q_OBJECT

private slots:
    void texelsOnPixels_data()
    {
        QTest::addColumn<QSize>("target");
        QTest::addColumn<double>("pixelRatio");
        QTest::addColumn<QMatrix4x4>("item");
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<QSize>("texels");
        QTest::addColumn<bool>("quarterTurned");
        QTest::addColumn<bool>("onPixels");

        const QSize screen(1920, 1200), hd(1920, 1080);
        const QRectF fullScreen(0, 60, 1920, 1080);
        QTest::newRow("a 1080p picture full screen on a 1920 by 1200 screen lands on whole pixels")
            << screen << 1.0 << moved(0, 0) << fullScreen << hd << false << true;
        // The left edge lands on 7 and the right on 1927: still 1920 pixels for 1920 texels.
        QTest::newRow("in a view moved by whole pixels, it still does")
            << QSize(2560, 1440) << 1.0 << moved(7, 3) << fullScreen << hd << false << true;
        QTest::newRow("in a view half a pixel off, its texels fall between pixels")
            << screen << 1.0 << moved(0.5, 0) << fullScreen << hd << false << false;
        QTest::newRow("fitted into a 1024 wide window, it is drawn smaller")
            << QSize(1024, 712) << 1.0 << moved(0, 0) << QRectF(0, 68, 1024, 576) << hd << false << false;
        // The edges land on whole pixels, -960 and 2880 across, so only the size, 3840 pixels for
        // 1920 texels, decides this row.
        QTest::newRow("zoomed in twice, each texel covers four pixels")
            << screen << 1.0 << moved(-960, -600, 2) << fullScreen << hd << false << false;
        // In pixels the rectangle is (0, 60, 1920, 1080), the same as in the first row.
        QTest::newRow("at twice the pixel density, a picture of half the screen's points lands on whole pixels")
            << screen << 2.0 << moved(0, 0) << QRectF(0, 30, 960, 540) << hd << false << true;
        // The 1920 texels of a row run along the rectangle's height, and the 1080 rows lie across
        // its width.
        QTest::newRow("turned a quarter, its rows go down the screen")
            << QSize(1920, 1920) << 1.0 << moved(0, 0) << QRectF(420, 0, 1080, 1920) << hd << true << true;
        QTest::newRow("turned a quarter but laid out as if not, it is squeezed")
            << screen << 1.0 << moved(0, 0) << fullScreen << hd << true << false;
        QMatrix4x4 slanted;
        // Adds y to x: the corners stay on whole pixels, but the first texel's centre (0.5, 0.5)
        // goes to (1, 0.5), on the border between two pixels.
        slanted(0, 1) = 1;
        QTest::newRow("slanted by its item's matrix, its edges are as long but its texels fall between pixels")
            << screen << 1.0 << slanted << QRectF(0, 0, 1080, 1080) << QSize(1080, 1080) << false << false;
        // Calls for a tolerance: floats between 2048 and 4096 lie about 0.00024 apart, so an exact
        // comparison could not hold. Half a pixel, as above, must still fail.
        QTest::newRow("a 4K picture a ten-thousandth of a pixel off, as single precision leaves it, lands on them")
            << QSize(3840, 2160) << 1.0 << moved(0.0001, -0.0001) << QRectF(0, 0, 3840, 2160) << QSize(3840, 2160)
            << false << true;
        // A default QSize is -1 by -1, not 0 by 0.
        QTest::newRow("a picture not yet uploaded has no texels to place")
            << screen << 1.0 << moved(0, 0) << fullScreen << QSize() << false << false;
    }

    void texelsOnPixels()
    {
        QFETCH(QSize, target);
        QFETCH(double, pixelRatio);
        QFETCH(QMatrix4x4, item);
        QFETCH(QRectF, rect);
        QFETCH(QSize, texels);
        QFETCH(bool, quarterTurned);
        QFETCH(bool, onPixels);

        // The target goes in twice, within the matrix and as the size that turns device
        // coordinates back into pixels; the pixel ratio is known only through the matrix.
        QCOMPARE(Vestiq::texelsOnPixels(toDevice(target, pixelRatio, item), target, rect, texels, quarterTurned),
                 onPixels);
    }
};

// No application object is needed for matrices and rectangles.
QTEST_APPLESS_MAIN(TexelsOnPixelsTest)
#include "tst_texelsonpixels.moc"
