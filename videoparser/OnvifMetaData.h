#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

namespace TavroParser
{
    struct CameraEntry
    {
        quint32 number = 0;
        QString name;
        QString auxText1;
        QString auxText2;
        QString auxText3;

        friend bool operator==(const CameraEntry&, const CameraEntry&) = default;
    };

    // The device and export record of a signed export's suep box.
    struct OnvifMetaData
    {
        // Its first blank-separated token is the device ID the signer certificate must name.
        QString deviceId;
        QString auxText1;
        QString unitMac;
        quint64 auxNumber = 0;
        QString auxText2;
        // The first entry's name is the camera name.
        QList<CameraEntry> cameras;

        friend bool operator==(const OnvifMetaData&, const OnvifMetaData&) = default;
    };
}

Q_DECLARE_METATYPE(TavroParser::OnvifMetaData)
