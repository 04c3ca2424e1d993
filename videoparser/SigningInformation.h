#pragma once

#include <QByteArray>

namespace TavroParser
{
    // The signature block of a signed export and the file positions from which the signed
    // bytes are rebuilt.
    struct SigningInformation
    {
        // The header of the `meta` and signature boxes that the offsets name: size and type, no
        // large size.
        static constexpr qint64 BoxHeaderSize = 8;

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
