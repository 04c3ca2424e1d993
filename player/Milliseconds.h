#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace Vestiq
{
    // A computed time as whole milliseconds, truncated toward zero. Times from a hostile file or
    // from QML can lie outside the 64-bit range or be NaN: they become the nearest limit or 0,
    // wrong but never undefined.
    inline qint64 toMs(double value)
    {
        constexpr double kLimit = 9223372036854774784.0; // the greatest double below 2^63
        return std::isnan(value) ? 0 : static_cast<qint64>(std::clamp(value, -kLimit, kLimit));
    }
}
