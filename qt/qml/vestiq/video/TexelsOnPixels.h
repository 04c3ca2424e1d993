#pragma once

#include <QMatrix4x4>
#include <QRectF>
#include <QSize>

namespace Vestiq
{
    // Whether a picture of `texels`, drawn over `rect` (in its item's coordinates) through
    // `toDevice` (from those coordinates to normalized device coordinates) into a target of
    // `targetPixels`, lands one texel on each pixel with the texels' centres on the pixels'
    // centres; a picture turned a quarter lays its texels' rows along the target's columns. There
    // the nearest texel is what linear filtering draws, and a software renderer samples it in far
    // less work: a 1080p picture full screen on a 1920-wide screen is drawn so.
    bool texelsOnPixels(const QMatrix4x4& toDevice, QSize targetPixels, const QRectF& rect, QSize texels,
                        bool quarterTurned);
}
