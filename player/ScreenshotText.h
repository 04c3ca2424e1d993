#pragma once

#include <videoparser/VerificationRecord.h>

#include <QByteArray>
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
    // one JPEG comment): key and value, in English whatever the interface's language, like
    // the verification records. A fact not known when the frame was kept is left out.
    QList<std::pair<QString, QString>> screenshotText(const ScreenshotSource& source);

    // The text as one block of "key: value" lines in UTF-8, for a format that holds one text (a
    // JPEG comment). A line break or other control character inside a value would end its line
    // early and start a field nobody wrote: it is written as U+FFFD.
    QByteArray screenshotTextBlock(const QList<std::pair<QString, QString>>& text);

    // JPEG data with the comment as a comment segment of its own, after the application segments
    // that must lead (JFIF, Exif); none when the data does not begin as a JPEG or the comment does
    // not fit in one segment.
    std::optional<QByteArray> withJpegComment(const QByteArray& jpeg, const QByteArray& comment);
}
