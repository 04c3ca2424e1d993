#pragma once

#include "Kind.h"

#include <boost/icl/interval_map.hpp>
#include <boost/icl/interval_set.hpp>

#include <limits>
#include <optional>

namespace Timeline
{
    // The whole time axis that the container covers: from 1970 on.
    inline const Interval kWholeAxis { 0, std::numeric_limits<long long>::max() };

    // Which kinds of activity the timeline has at each wall-clock time, and the sorted bars that
    // follow from it. Continuous recording and video-off live in interval sets, the event kinds 2
    // to 7 as bits in an interval map; events show only inside recordings.
    //
    // The bar list over the whole time axis is cached for one filter: additions mark only the
    // stretch they touch, and the next query rebuilds that stretch and splices it in, so a view
    // that asks on every frame pays two binary searches. A change of filter or smart flag, a
    // subtraction, a clear or a new threshold rebuilds everything.
    class Container
    {
    public:
        void add(const Interval& interval, int flags);
        void add(const Interval& interval, Kind kind);

        // The items of the kinds in filter that overlap the interval, whole, not cut to it.
        Items getItems(const Interval& interval, int filter, bool smart);
        Items getItemsSmart(const Interval& interval, int filter);
        // The items over the interval, built afresh from the sets without the cache.
        Items buildItems(const Interval& interval, int filter, bool smart) const;

        void subtract(const Interval& interval, int flags);
        void subtract(int flags);
        void subtract(Kind kind);
        void subtract(const Interval& interval, Kind kind);
        void clear();
        void clear(const Interval& interval);

        // The item that contains ts; else, searching forward, the next item, and backward, the
        // one before.
        std::optional<Item> find(long long ts, bool forward, int filter, const Interval& interval, bool smart);
        std::optional<Item> find(long long ts, bool forward, int filter, bool smart);

        bool isEmpty() const;

        void setSmartPrePostThreshold(int pre, int post);
        void setCutOfflineThreshold(int threshold);
        void setStaticBuffers(int pre, int post);
        void invalidateCache();

    private:
        using EventMap = boost::icl::interval_map<long long, unsigned char, boost::icl::partial_absorber, std::less,
                                                  boost::icl::inplace_bit_add, boost::icl::inter_section, Interval>;
        using IntervalSet = boost::icl::interval_set<long long, std::less, Interval>;
        // Overlapping additions keep the greater kind; the empty value is never stored.
        using KindMap =
            boost::icl::interval_map<long long, std::optional<Kind>, boost::icl::partial_absorber, std::less,
                                     boost::icl::inplace_max, boost::icl::inter_section, Interval>;

        Interval rebuildStretch() const;
        void refreshCache(int filter, bool smart);
        void applyLeadingRule(KindMap& map, const Interval& recording, int filter) const;
        void applyTrailingRule(KindMap& map, int filter) const;
        bool hasHigherEvent(const Interval& interval, Kind kind) const;
        bool eventAtMostAt(long long ts, Kind kind) const;

        Items m_cache;
        int m_cachedFilter = 0;
        bool m_cachedSmart = false;
        Interval m_dirty { 0, 0 };
        EventMap m_events;
        IntervalSet m_recordings;
        IntervalSet m_videoOff;
        int m_smartPreThreshold = 25;
        int m_smartPostThreshold = 25;
        int m_cutOfflineThreshold = 0;
        int m_staticBufferPre = 0;
        int m_staticBufferPost = 0;
    };
}
