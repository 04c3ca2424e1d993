/*
 * Compares single pixels of a gallery window's picture with the colours its items should show
 * there. Each probe finds an item by object name, maps a point in it to the picture and logs any
 * mismatch; the result is true only if every probe matched.
 */
#include "GalleryCheck.h"

#include <QDebug>
#include <QQuickItem>
#include <QQuickWindow>

namespace
{

    // Compares channel by channel, leaving out alpha. The bound is inclusive: 0xff against 0xf3
    // differs by 12 and passes, 0xf2 does not.
    bool near(QColor actual, QColor expected)
    {
        constexpr int tolerance = 12;
        return std::abs(actual.red() - expected.red()) <= tolerance
            && std::abs(actual.green() - expected.green()) <= tolerance
            && std::abs(actual.blue() - expected.blue()) <= tolerance;
    }

    bool expectPixel(const QQuickWindow& window, const QImage& shot, const char* item, QPointF at, QColor expected,
                     const char* what)
    {
        const auto* found = window.findChild<QQuickItem*>(item);
        if (!found)
        {
            qCritical().noquote() << "gallery has no item" << item;
            return false;
        }
        // Scene coordinates are logical while the picture is in device pixels: at a ratio of 2,
        // scene point (120, 70) is pixel (240, 140).
        const QPointF scene = found->mapToScene(at) * shot.devicePixelRatio();
        const QColor actual = shot.pixelColor(scene.toPoint());
        if (near(actual, expected))
            return true;
        qCritical().noquote() << item << what << ": expected" << expected.name() << "got" << actual.name();
        return false;
    }

} // namespace

bool checkGallery(const QQuickWindow& window, const QImage& shot)
{
    // Outside a rounded corner the window shows through, so its own colour is the expected one.
    const QColor background = window.color();
    bool ok = expectPixel(window, shot, "recolouredIcon", { 20, 20 }, QColor("#ff725c"),
                          "centre of a recoloured white square");
    // The &= does not short-circuit, so later probes still run and log after a failure.
    ok &= expectPixel(window, shot, "ownColourIcon", { 12, 3 }, QColor("#5ae4af"),
                      "disc of a picture shown in its own colours");
    ok &=
        expectPixel(window, shot, "recolouredCutOut", { 12, 12 }, QColor("#000000"), "black part of a recoloured icon");
    ok &=
        expectPixel(window, shot, "recolouredCutOut", { 12, 4 }, QColor("#5ae4af"), "white part of a recoloured icon");
    ok &= expectPixel(window, shot, "ownColourIcon", { 10, 15 }, QColor("#000000"),
                      "check mark of a picture shown in its own colours");
    ok &= expectPixel(window, shot, "brightenedPicture", { 18, 24 }, QColor("#ff725c"),
                      "grey picture brightened, then recoloured");
    ok &= expectPixel(window, shot, "roundedImage", { 2, 2 }, background, "corner outside the rounding");
    ok &= expectPixel(window, shot, "roundedImage", { 125, 2 }, background, "corner outside the rounding");
    ok &= expectPixel(window, shot, "roundedImage", { 64, 64 }, QColor("#24abcf"), "picture inside");
    return ok;
}
