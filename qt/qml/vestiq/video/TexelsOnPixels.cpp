#include "TexelsOnPixels.h"

#include <cmath>

namespace Vestiq
{
    namespace
    {
        // Off by at most this much of a pixel, linear filtering draws within one unit of 255 of
        // the nearest texel, even between a black and a white one. The scene graph's matrices are
        // single precision: a 4K picture's edges land within a thousandth of a pixel.
        constexpr double kTolerance = 1.0 / 256;

        bool same(double a, double b) { return std::abs(a - b) <= kTolerance; }
        bool whole(double value) { return same(value, std::round(value)); }
    }

    bool texelsOnPixels(const QMatrix4x4& toDevice, QSize targetPixels, const QRectF& rect, QSize texels,
                        bool quarterTurned)
    {
        if (rect.isEmpty() || texels.isEmpty() || targetPixels.isEmpty())
            return false;
        // Where a point lands, in pixels of the target; whether its y grows up or down changes
        // neither the sizes nor which values are whole.
        const auto pixel = [&](QPointF point) {
            const QPointF normalized = toDevice.map(point);
            return QPointF((normalized.x() + 1) / 2 * targetPixels.width(),
                           (normalized.y() + 1) / 2 * targetPixels.height());
        };
        const QPointF topLeft = pixel(rect.topLeft());
        const QPointF topRight = pixel(rect.topRight());
        const QPointF bottomLeft = pixel(rect.bottomLeft());
        // Turned or slanted by the scene, its texels fall between pixels.
        if (!same(topLeft.y(), topRight.y()) || !same(topLeft.x(), bottomLeft.x()))
            return false;
        const QSize across = quarterTurned ? texels.transposed() : texels;
        return same(std::abs(topRight.x() - topLeft.x()), across.width())
            && same(std::abs(bottomLeft.y() - topLeft.y()), across.height()) && whole(topLeft.x())
            && whole(topLeft.y());
    }
}
