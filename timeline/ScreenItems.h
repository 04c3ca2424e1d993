#pragma once

#include "Kind.h"

#include <vector>

namespace Timeline
{
    // One bar as drawn: logical pixels from the start of the epoch, snapped to device pixels.
    struct ScreenItem
    {
        double left = 0;
        double right = 0;
        Kind kind = ContinuousRecording;

        friend bool operator==(const ScreenItem&, const ScreenItem&) = default;
    };

    // Snaps a sorted item list outward to device pixels at resolution milliseconds per logical
    // pixel. Neighbours of one kind that touch after snapping merge unless a break (an ascending
    // wall-clock time) lies between them; where two kinds share a device pixel, the higher kind
    // keeps it. A resolution or pixel ratio of 0 gives no items.
    std::vector<ScreenItem> buildScreenItems(const Items& items, std::vector<long long> breaks, double resolution,
                                             double pixelRatio);
}
