#include "ScreenshotText.h"

#include "TimeFormats.h"

#include <QDateTime>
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
        if (const auto& record = source.record)
        {
            text.append({ QStringLiteral("Reason"), record->reasonText() });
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
}
