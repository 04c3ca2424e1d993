/*
 * Stores recordings, video-off spans and event bits as intervals and turns them into sorted bars
 * of one kind each. add() puts each flag into its store and widens m_dirty. Queries go through
 * refreshCache(), which has buildItems() redo either the dirty stretch or the whole axis before
 * the list is searched. Code that removes data or changes a setting has to call invalidateCache(),
 * because m_dirty can describe additions only.
 */
#include "Container.h"

#include <algorithm>
#include <bit>

namespace Timeline
{
    namespace
    {
        using boost::icl::lower;
        using boost::icl::upper;

        constexpr int kRecordingBit = 1 << ContinuousRecording;
        constexpr int kVideoOffBit = 1 << VideoOff;
        constexpr int kMotionBit = 1 << Motion;
        // Event bits are stored as unsigned char, so a ninth kind would need a wider map value as
        // well as a wider mask.
        constexpr int kAllKinds = 0xFF;

        bool isEmptyInterval(const Interval& interval) { return lower(interval) >= upper(interval); }

        long long length(const Interval& interval)
        {
            return isEmptyInterval(interval) ? 0 : upper(interval) - lower(interval);
        }

        // The smallest interval covering both; an empty one adds nothing.
        Interval hull(const Interval& a, const Interval& b)
        {
            // Empty sides are skipped because m_dirty starts as { 0, 0 }: a minimum taken with it
            // would stretch the first addition back to time 0.
            if (isEmptyInterval(a))
                return b;
            if (isEmptyInterval(b))
                return a;
            return { std::min(lower(a), lower(b)), std::max(upper(a), upper(b)) };
        }

        // From the first to the last interval of the set that overlap the given one; empty when
        // none does.
        template <typename Set>
        Interval overlapSpan(const Set& set, const Interval& interval)
        {
            if (isEmptyInterval(interval))
                return { 0, 0 };
            const auto [first, last] = set.equal_range(interval);
            if (first == last)
                return { 0, 0 };
            return { lower(*first), upper(*std::prev(last)) };
        }

        // bits must not be 0, which would give -1. Motion and Vehicle together are 4 + 8 = 12,
        // bit_width is 4, and the result is 3, Vehicle.
        Kind highestKind(unsigned bits) { return static_cast<Kind>(std::bit_width(bits) - 1); }

        // Times near the ends of the axis do not wrap around when a buffer moves them.
        long long saturatingAdd(long long time, long long shift)
        {
            long long result = 0;
            if (__builtin_add_overflow(time, shift, &result))
                return shift > 0 ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
            return result;
        }

        // The run of a sorted item list that overlaps [from, to): the first item ending after
        // from up to the first starting at or after to.
        std::pair<Items::iterator, Items::iterator> overlappingRun(Items& items, long long from, long long to)
        {
            // Both searches need the items sorted and disjoint. Items that merely touch the range
            // stay out: for [10, 20), an item [0, 10) is skipped and an item [20, 30) ends the
            // run.
            const auto first = std::partition_point(items.begin(), items.end(),
                                                    [from](const Item& item) { return upper(item.first) <= from; });
            const auto last =
                std::partition_point(first, items.end(), [to](const Item& item) { return lower(item.first) < to; });
            return { first, last };
        }
    }

    void Container::add(const Interval& interval, int flags)
    {
        // Recording and video-off bits are removed from flags once stored, so the event map never
        // holds them.
        if (flags & kRecordingBit)
        {
            m_recordings.add(interval);
            flags &= ~kRecordingBit;
        }
        if (flags & kVideoOffBit)
        {
            m_videoOff.add(interval);
            flags &= ~kVideoOffBit;
        }
        if (const auto bits = static_cast<unsigned char>(flags & kAllKinds))
            m_events.add(std::make_pair(interval, bits));

        // One hull stands for all additions since the last refresh, so two distant additions also
        // mark the time between them.
        m_dirty = hull(m_dirty, interval);
    }

    // A Kind argument selects this overload, while a plain int is read as flags: 2 is Motion here
    // but the recording bit there.
    void Container::add(const Interval& interval, Kind kind) { add(interval, 1 << kind); }

    // Recordings and video-off intervals enter a build whole, so rebuilding a stretch is exact
    // only where none of them crosses its ends: the stretch grows over those it touches until
    // none does (one may reach the next through the stretch it adds).
    Interval Container::rebuildStretch() const
    {
        Interval stretch = m_dirty;
        for (;;)
        {
            // With m_dirty at [50, 60), a recording [55, 80) and video-off [70, 100), the passes
            // give [50, 80), then [50, 100), then no change, which ends the loop.
            const Interval widened =
                hull(hull(stretch, overlapSpan(m_recordings, stretch)), overlapSpan(m_videoOff, stretch));
            if (widened == stretch)
                return stretch;
            stretch = widened;
        }
    }

    Items Container::getItems(const Interval& interval, int filter, bool smart)
    {
        refreshCache(filter, smart);
        const auto [first, last] = overlappingRun(m_cache, lower(interval), upper(interval));
        if (first >= last)
            return {};
        return Items(first, last);
    }

    Items Container::getItemsSmart(const Interval& interval, int filter) { return getItems(interval, filter, true); }

    void Container::refreshCache(int filter, bool smart)
    {
        // An empty cache never counts as valid, which is how invalidateCache() forces a full
        // build.
        if (!m_cache.empty() && m_cachedFilter == filter && m_cachedSmart == smart)
        {
            if (!isEmptyInterval(m_dirty))
            {
                const Interval stretch = rebuildStretch();
                const Items rebuilt = buildItems(stretch, filter, smart);
                // No recording or video-off interval crosses the ends of the stretch, so the
                // cached items overlapping it lie wholly inside and can be swapped without cutting
                // any. Inserting at the erased place keeps the list sorted.
                const auto [first, last] = overlappingRun(m_cache, lower(stretch), upper(stretch));
                const auto at = m_cache.erase(first, last);
                m_cache.insert(at, rebuilt.begin(), rebuilt.end());
                m_dirty = { 0, 0 };
            }
            return;
        }
        m_cache = buildItems(kWholeAxis, filter, smart);
        m_cachedFilter = filter;
        m_cachedSmart = smart;
        m_dirty = { 0, 0 };
    }

    Items Container::buildItems(const Interval& interval, int filter, bool smart) const
    {
        // Smart mode lets motion into the map even when the filter leaves it out, since the rules
        // below work on motion segments; the last loop drops what remains of it.
        const int shown = (filter & kAllKinds) | (smart ? kRecordingBit | kMotionBit : 0);
        KindMap map;
        if (!isEmptyInterval(interval))
        {
            const auto [firstRecording, lastRecording] = m_recordings.equal_range(interval);
            for (auto recording = firstRecording; recording != lastRecording; ++recording)
            {
                // The recording is the base layer, whatever the filter says; a bar added later
                // replaces it only where the bar lies.
                map.add(std::make_pair(*recording, std::optional(ContinuousRecording)));
                const auto [firstEvent, lastEvent] = m_events.equal_range(*recording);
                for (auto event = firstEvent; event != lastEvent; ++event)
                {
                    // Hidden kinds are masked out before the highest is chosen, so Vehicle and
                    // Human with only Vehicle in the filter still give a Vehicle bar.
                    const unsigned bits = event->second & shown;
                    if (bits == 0)
                        continue;
                    // Events show only inside the recording, cut to it.
                    const Interval bar {
                        std::max(saturatingAdd(lower(event->first), -m_staticBufferPre), lower(*recording)),
                        std::min(saturatingAdd(upper(event->first), m_staticBufferPost), upper(*recording))
                    };
                    // With buffers of 5 before and 10 after, an event [100, 120) in a recording
                    // [98, 125) grows to [95, 130) and is cut back to [98, 125). Negative buffers
                    // can leave nothing to add.
                    if (!isEmptyInterval(bar))
                        map.add(std::make_pair(bar, std::optional(highestKind(bits))));
                }
                if (smart)
                {
                    // Both rules must run before the next recording is added, as the trailing rule
                    // takes the end of the map for the end of this recording. With thresholds of
                    // 25, a recording [0, 100) with Vehicle at [20, 60) becomes Vehicle [0, 60)
                    // and recording [60, 100).
                    applyLeadingRule(map, *recording, filter);
                    applyTrailingRule(map, filter);
                }
            }
            if (shown & kVideoOffBit)
            {
                // Video-off is the lowest kind and goes in last, so it fills only time without a
                // recording and stays out of the rules above.
                const auto [first, last] = m_videoOff.equal_range(interval);
                for (auto off = first; off != last; ++off)
                    if (m_cutOfflineThreshold <= 0 || length(*off) >= m_cutOfflineThreshold)
                        map.add(std::make_pair(*off, std::optional(VideoOff)));
            }
        }

        Items items;
        // iterative_size() counts segments; size() on an interval map counts the time points they
        // cover.
        items.reserve(map.iterative_size());
        for (const auto& [segment, kind] : map)
        {
            // Recording and motion take part in the precedence but show only when asked for.
            if ((*kind == ContinuousRecording && !(filter & kRecordingBit))
                || (*kind == Motion && !(filter & kMotionBit)))
                continue;
            items.emplace_back(segment, *kind);
        }
        return items;
    }

    // A short recording or motion segment at the start of a recording takes the kind of the
    // event that follows it.
    void Container::applyLeadingRule(KindMap& map, const Interval& recording, int filter) const
    {
        const auto leading = map.find(lower(recording));
        if (leading == map.end())
            return;
        // The map joins touching segments of equal kind, so a neighbour within the recording
        // differs in kind. Later recordings are not in the map yet.
        const auto next = std::next(leading);
        if (next == map.end())
            return;
        const Kind kind = *leading->second;
        const Kind nextKind = *next->second;
        if ((kind != ContinuousRecording && kind != Motion) || length(leading->first) >= m_smartPreThreshold
            || nextKind == ContinuousRecording)
            return;
        // A partial filter keeps hidden kinds out of the map, so the stored events are asked too.
        // If only Vehicle is shown but Vehicle and Human meet at the probe, the highest kind there
        // is 5, above 3, and the segment keeps its kind.
        if (filter != kAllKinds)
        {
            const long long probe =
                lower(next->first) == upper(leading->first) ? upper(leading->first) : upper(next->first) - 1;
            if (hasHigherEvent(leading->first, kind) || !eventAtMostAt(probe, nextKind))
                return;
        }
        // nextKind is the greater of the two here, so the map's maximum takes it.
        map.add(std::make_pair(leading->first, std::optional(nextKind)));
    }

    // A short recording or motion segment at the end takes the kind of the event before it.
    void Container::applyTrailingRule(KindMap& map, int filter) const
    {
        if (map.iterative_size() < 2)
            return;
        const auto trailing = std::prev(map.end());
        const auto previous = std::prev(trailing);
        // If the recording is a single segment, the previous one belongs to an earlier recording.
        // Stored recordings never touch, so this test stops a kind from crossing the gap.
        if (lower(trailing->first) != upper(previous->first))
            return;
        const Kind kind = *trailing->second;
        const Kind previousKind = *previous->second;
        if ((kind != ContinuousRecording && kind != Motion) || length(trailing->first) >= m_smartPostThreshold
            || previousKind == ContinuousRecording)
            return;
        if (filter != kAllKinds
            && (hasHigherEvent(trailing->first, kind) || !eventAtMostAt(upper(previous->first) - 1, previousKind)))
            return;
        map.add(std::make_pair(trailing->first, std::optional(previousKind)));
    }

    bool Container::hasHigherEvent(const Interval& interval, Kind kind) const
    {
        const auto [first, last] = m_events.equal_range(interval);
        return std::any_of(first, last, [kind](const auto& event) { return highestKind(event.second) > kind; });
    }

    // Whether an event holds at ts whose highest kind is not above kind.
    bool Container::eventAtMostAt(long long ts, Kind kind) const
    {
        const auto event = m_events.find(ts);
        return event != m_events.end() && highestKind(event->second) <= kind;
    }

    void Container::subtract(const Interval& interval, int flags)
    {
        if (flags & kRecordingBit)
            m_recordings.subtract(interval);
        if (flags & kVideoOffBit)
            m_videoOff.subtract(interval);
        // Bits are cleared only within the interval, and a segment left without bits vanishes from
        // the map, so highestKind() does not meet 0.
        if (const auto bits = static_cast<unsigned char>(flags & kAllKinds & ~(kRecordingBit | kVideoOffBit)))
            m_events.subtract(std::make_pair(interval, bits));
        // Taking [40, 60) out of a recording [0, 100) leaves two parts that only touch the removed
        // stretch. rebuildStretch() would not grow over them, although their cached bars change.
        invalidateCache();
    }

    void Container::subtract(int flags) { subtract(kWholeAxis, flags); }

    void Container::subtract(Kind kind) { subtract(kWholeAxis, 1 << kind); }

    void Container::subtract(const Interval& interval, Kind kind) { subtract(interval, 1 << kind); }

    void Container::clear()
    {
        m_events.clear();
        m_recordings.clear();
        m_videoOff.clear();
        invalidateCache();
    }

    void Container::clear(const Interval& interval)
    {
        // erase cuts at the ends of the interval, so the parts of longer intervals outside it
        // remain.
        m_events.erase(interval);
        m_videoOff.erase(interval);
        m_recordings.erase(interval);
        invalidateCache();
    }

    std::optional<Item> Container::find(long long ts, bool forward, int filter, const Interval& interval, bool smart)
    {
        const Items items = getItems(interval, filter, smart);
        // For items [0, 10) and [20, 30) and ts 15, this finds [20, 30): forward returns it, while
        // backward sees that it starts after ts and steps back to [0, 10).
        const auto after = std::partition_point(items.begin(), items.end(),
                                                [ts](const Item& item) { return upper(item.first) <= ts; });
        if (forward)
            return after == items.end() ? std::nullopt : std::optional(*after);
        if (after != items.end() && lower(after->first) <= ts)
            return *after;
        return after == items.begin() ? std::nullopt : std::optional(*std::prev(after));
    }

    std::optional<Item> Container::find(long long ts, bool forward, int filter, bool smart)
    {
        return find(ts, forward, filter, kWholeAxis, smart);
    }

    // Events outside recordings count as content here, although they yield no bars.
    bool Container::isEmpty() const { return m_events.empty() && m_videoOff.empty() && m_recordings.empty(); }

    void Container::setSmartPrePostThreshold(int pre, int post)
    {
        m_smartPreThreshold = pre;
        m_smartPostThreshold = post;
        invalidateCache();
    }

    void Container::setCutOfflineThreshold(int threshold)
    {
        m_cutOfflineThreshold = threshold;
        invalidateCache();
    }

    void Container::setStaticBuffers(int pre, int post)
    {
        m_staticBufferPre = pre;
        m_staticBufferPost = post;
        invalidateCache();
    }

    void Container::invalidateCache()
    {
        // Emptying the list is what triggers the rebuild; resetting the filter alone would not,
        // since 0 can also be passed as a filter.
        m_cache.clear();
        m_cachedFilter = 0;
        m_dirty = { 0, 0 };
    }
}
