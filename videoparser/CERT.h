#pragma once

#include <isobmff/Box.h>

#include <QByteArray>

namespace ISOBMFF
{
    // Signer certificate of a signed export: the whole payload, a DER-encoded X.509 certificate.
    class CERT : public Box
    {
    public:
        static constexpr char FourCC[] = "cert";

        CERT();

        void ReadData(Parser& parser, BinaryStream& stream) override;

        QByteArray getCertificateData() const;

        ISOBMFF_VALUE_SEMANTICS(CERT)
    };
}
