/*
 * Keeps the box's payload as raw bytes, without parsing the certificate; until it is read, the
 * getter gives an empty array.
 */
#include "CERT.h"

#include "PayloadBytes.h"

namespace ISOBMFF
{
    class CERT::IMPL
    {
    public:
        QByteArray certificate;
    };

    CERT::CERT() : Box(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(CERT, Box)

    void CERT::ReadData(Parser&, BinaryStream& stream) { m_impl->certificate = ReadAllAsByteArray(stream); }

    QByteArray CERT::getCertificateData() const { return m_impl->certificate; }
}
