#pragma once

#include <videoparser/VerificationRecord.h>

#include <QList>
#include <QRect>
#include <QString>

#include <optional>
#include <utility>

namespace Vestiq
{
    // Where a screenshot comes from, as it stands when its frame is kept.
    struct ScreenshotSource
    {
        QString videoName;
        // The verdict shown beside the frame, in the interface's English words.
        QString verdict;
        // The check behind that verdict; none while it runs.
        std::optional<TavroParser::VerificationRecord> record;
        // The frame's wall-clock time, and the recording's offset from UTC then.
        qint64 frameUtcMs = 0;
        int utcOffsetSeconds = 0;
        // The frame's media time.
        qint64 positionMs = 0;
        // The part of the frame on screen, in the frame's pixels.
        QRect zoom;
        QString playerVersion;
    };

    // The text a saved screenshot carries so that it leads back to its source (PNG text chunks,
    // JPEG comment segments): key and value, in English whatever the interface's language, like
    // the verification records. A fact not known when the frame was kept is left out.
    QList<std::pair<QString, QString>> screenshotText(const ScreenshotSource& source);
}
