#pragma once

// right_open_interval.hpp uses the concept checks without including them.
#include <boost/concept_check.hpp>
#include <boost/icl/right_open_interval.hpp>

#include <utility>
#include <vector>

namespace Timeline
{
    // The activity kinds of the timeline. Where kinds overlap, the higher one is shown. In flag
    // sets and filters, bit k stands for kind k.
    enum Kind : int
    {
        VideoOff = 0,
        ContinuousRecording = 1,
        Motion = 2,
        Vehicle = 3,
        Pet = 4,
        Human = 5,
        Scenario = 6,
        BellButtonPress = 7
    };

    // [lower, upper) in wall-clock milliseconds.
    using Interval = boost::icl::right_open_interval<long long>;

    // One bar of the timeline: a stretch of time and the kind shown there. Item lists are sorted
    // by interval, the intervals disjoint.
    using Item = std::pair<Interval, Kind>;
    using Items = std::vector<Item>;
}
