/*
 * Describes a captured frame as labelled text and embeds that text in an encoded JPEG. The pairs
 * come first, in a fixed order. A PNG takes them one by one, while for a JPEG they are flattened
 * into a single block of lines, which is spliced into the bytes once the picture is encoded. The
 * functions share no state, so the writer thread can do the splice.
 */
#include "ScreenshotText.h"

#include "TimeFormats.h"

#include <videoparser/VerdictWording.h>

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>
#include <QTimeZone>

namespace Vestiq
{
    namespace
    {
        // As X geometries and ImageMagick write them: "1920x1080+0+0".
        QString geometryText(const QRect& rect)
        {
            return QStringLiteral("%1x%2+%3+%4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
        }
    }

    QList<std::pair<QString, QString>> screenshotText(const ScreenshotSource& source)
    {
        QList<std::pair<QString, QString>> text {
            { QStringLiteral("Video file"), source.videoName },
            { QStringLiteral("Verdict"), source.verdict },
        };
        // Without a record the text names only the file and the verdict before the frame's own
        // details, so no reason or digest accompanies a verdict that was not confirmed.
        if (const auto& record = source.record)
        {
            const TavroParser::VerdictWording wording(*record);
            text.append({ QStringLiteral("Reason"), wording.reasonText() });
            // How far the verdict was watched: "not watched: " first, and why, where a change of
            // the file may go unseen.
            if (const QString watch = wording.watchText(); !watch.isEmpty())
                text.append({ QStringLiteral("Watch"), watch });
            if (!record->file.sha256.isEmpty())
                text.append({ QStringLiteral("Video SHA-256"), QString::fromLatin1(record->file.sha256.toHex()) });
            if (record->signature && !record->signature->signedDigest.isEmpty())
                text.append({ QStringLiteral("Signed bytes SHA-256"),
                              QString::fromLatin1(record->signature->signedDigest.toHex()) });
        }
        // Written as the records write times, "2024-03-15T10:00:00.000Z": a time in QTimeZone::utc()
        // would be written "+00:00".
        text.append({
            { QStringLiteral("Frame time"),
              QDateTime::fromMSecsSinceEpoch(source.frameUtcMs, QTimeZone::utc()).toUTC().toString(Qt::ISODateWithMs) },
            { QStringLiteral("Time zone offset"), utcOffsetText(source.utcOffsetSeconds) },
            { QStringLiteral("Position (ms)"), QString::number(source.positionMs) },
            { QStringLiteral("Zoom rectangle"), geometryText(source.zoom) },
            { QStringLiteral("Software"),
              QStringLiteral("Zelvar Media Player %1").arg(source.playerVersion).trimmed() },
        });
        return text;
    }

    QByteArray screenshotTextBlock(const QList<std::pair<QString, QString>>& text)
    {
        static const QRegularExpression kControl(QStringLiteral("\\p{Cc}"));
        QStringList lines;
        // A line break inside a value, such as a file name, would otherwise read as a further
        // pair. The copy is needed because replace() edits in place.
        for (const auto& [key, value] : text)
            lines << key + QStringLiteral(": ") + QString(value).replace(kControl, QStringLiteral("\uFFFD"));
        return lines.join(QLatin1Char('\n')).toUtf8();
    }

    std::optional<QByteArray> withJpegComment(const QByteArray& jpeg, const QByteArray& comment)
    {
        // A segment's length counts its two length bytes and is itself 16 bits.
        constexpr qsizetype kMaxComment = 0xffff - 2;
        const auto byteAt = [&jpeg](qsizetype at) { return static_cast<uchar>(jpeg.at(at)); };
        // The size test comes before byteAt, which must not read past the end.
        if (comment.size() > kMaxComment || jpeg.size() < 2 || byteAt(0) != 0xff || byteAt(1) != 0xd8)
            return std::nullopt;
        // Past the start of the image and the application segments (markers E0 to EF) after it.
        qsizetype at = 2;
        // The stored length leaves out the two marker bytes, hence the 2: FF E0 00 10 at offset 2
        // moves on by 18, to 20.
        while (at + 4 <= jpeg.size() && byteAt(at) == 0xff && (byteAt(at + 1) & 0xf0) == 0xe0)
            at += 2 + ((byteAt(at + 2) << 8) | byteAt(at + 3));
        // A length running past the end would make insert() extend the array instead of failing.
        if (at > jpeg.size())
            return std::nullopt;
        const qsizetype length = comment.size() + 2;
        QByteArray segment;
        segment.reserve(length + 2);
        segment.append(static_cast<char>(0xff)).append(static_cast<char>(0xfe));
        // High byte first: a comment of 300 bytes gives 302, stored as 01 2E.
        segment.append(static_cast<char>(length >> 8)).append(static_cast<char>(length & 0xff));
        segment.append(comment);
        return QByteArray(jpeg).insert(at, segment);
    }
}
