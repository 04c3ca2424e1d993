#pragma once

#include <QList>
#include <QMap>
#include <QMetaType>

#include <optional>

namespace TavroParser
{
    // One continuous recording piece, in milliseconds.
    struct TimelineFragment
    {
        quint64 utcStartMs = 0;
        quint64 mediaStartMs = 0;
        quint64 mediaEndMs = 0;
        quint64 utcEndMs = 0;

        friend bool operator==(const TimelineFragment&, const TimelineFragment&) = default;
    };

    struct TimelineData
    {
        QList<TimelineFragment> fragments;
        // From the UTC millisecond in the key on, the offset from UTC in seconds.
        QMap<quint64, int> tzMap;

        friend bool operator==(const TimelineData&, const TimelineData&) = default;
    };

    // The offset from UTC, in seconds, that the table gives for a UTC millisecond: the entry in
    // force then, or the first one for a time before them all; none without entries.
    inline std::optional<int> utcOffsetAt(const QMap<quint64, int>& tzMap, quint64 ms)
    {
        if (tzMap.isEmpty())
            return std::nullopt;
        auto entry = tzMap.upperBound(ms);
        if (entry != tzMap.cbegin())
            --entry;
        return entry.value();
    }
}

Q_DECLARE_METATYPE(TavroParser::TimelineData)
