#pragma once

#include <QByteArray>

namespace TavroParser
{
    // The signature block of a signed export and the file positions from which the signed
    // bytes are rebuilt.
    struct SigningInformation
    {
        QByteArray certificate;
        QByteArray signature;
        qint64 metaOffset = 0;
        qint64 metaPayloadSize = 0;
        qint64 iproOffset = 0;
        qint64 siboOffset = 0;
        qint64 signedEnd = 0;

        friend bool operator==(const SigningInformation&, const SigningInformation&) = default;
    };
}
