#pragma once

#include "SampleEntryColours.h"

#include <QMetaType>
#include <QSize>
#include <QString>

namespace TavroParser
{
    struct VideoData
    {
        // (-1, -1) when the track header is missing.
        QSize resolution { -1, -1 };
        // "H.264", "H.265" or empty.
        QString codec;
        // The sample entry's own colour description.
        SampleEntryColours colours;
        // Whether any track of the movie is a video track (its handler says "vide"): a file
        // without one has no picture to play, however well it verifies.
        bool hasVideoTrack = false;

        friend bool operator==(const VideoData&, const VideoData&) = default;
    };
}

Q_DECLARE_METATYPE(TavroParser::VideoData)
