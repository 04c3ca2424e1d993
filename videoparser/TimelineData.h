#pragma once

#include <QList>
#include <QMap>
#include <QMetaType>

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
}

Q_DECLARE_METATYPE(TavroParser::TimelineData)
