// The device-information map of the player facade: what the file, the media player and the
// timeline say about the recording's source.

#include "PlayerController.h"

#include "Milliseconds.h"
#include "TimeFormats.h"
#include <videoparser/VerdictWording.h>

#include <QDateTime>
#include <QMediaMetaData>

namespace Vestiq
{
    QVariantMap PlayerController::getDeviceInfo() const { return m_deviceInfo; }

    void PlayerController::updateDeviceParsedMetaDataInfo(TavroParser::OnvifMetaData parsedMetaData,
                                                          TavroParser::VideoData videoData)
    {
        m_deviceInfo[QStringLiteral("deviceID")] = TavroParser::deviceIdOf(parsedMetaData.deviceId);
        m_deviceInfo[QStringLiteral("unitMAC")] = parsedMetaData.unitMac;
        if (!parsedMetaData.cameras.isEmpty())
            m_deviceInfo[QStringLiteral("cameraName")] = parsedMetaData.cameras.first().name;
        m_deviceInfo[QStringLiteral("resolution")] = videoData.resolution;
        m_deviceInfo[QStringLiteral("videoCodec")] = videoData.codec;
        setFileColours(Vestiq::fileColours(videoData.colours.matrixCoefficients, videoData.colours.fullRange));
        // The run that described the file read it on the session's basis: previews of it skip the
        // box check while that basis proves the file unchanged.
        m_timelineController->setPreviewBasis({ m_session.file(), m_session.basis(), m_fileColours });
        setDeviceInfoReady(true);
        // The back end may have failed on the file before its description came.
        m_fileHasVideoTrack = videoData.hasVideoTrack;
        updateScreenAndBadge();
    }

    void PlayerController::updateDevicePlayerMetaDataInfo()
    {
        const QVariant duration = m_player->metaData().value(QMediaMetaData::Duration);
        if (duration.isValid())
            m_deviceInfo[QStringLiteral("durationMs")] = duration;
    }

    // The recording's start and end in the time zone that applies then.
    void PlayerController::updateDeviceTimelineInfo()
    {
        const QString format = QStringLiteral("MMMM dd,") + clockFormat();
        const QLocale locale = QLocale::system();
        const auto text = [this, &format, &locale](qint64 ms) {
            return locale.toString(
                QDateTime::fromMSecsSinceEpoch(ms, m_timelineController->getTimezoneByTs(static_cast<quint64>(ms))),
                format);
        };
        const QSizeF range = m_timelineController->range();
        m_deviceInfo[QStringLiteral("startingOn")] = text(toMs(range.width()));
        m_deviceInfo[QStringLiteral("endingOn")] = text(toMs(range.height()));
    }
}
