/*
 * Keeps the whole payload of a sibo box as raw bytes and returns it without interpreting it.
 */
#include "SIBO.h"

#include "PayloadBytes.h"

namespace ISOBMFF
{
    class SIBO::IMPL
    {
    public:
        QByteArray signature;
    };

    SIBO::SIBO() : Box(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(SIBO, Box)

    void SIBO::ReadData(Parser&, BinaryStream& stream) { m_impl->signature = ReadAllAsByteArray(stream); }

    QByteArray SIBO::getSignature() const { return m_impl->signature; }
}
