/*
 * Reads a one-byte payload and keeps its low two bits as the rotation. The class derives from Box,
 * so no version or flags come before that byte.
 */
#include "IROT.h"

#include "BinaryStream.h"

namespace ISOBMFF
{
    class IROT::IMPL
    {
    public:
        // Reading masks the byte with 0x03, so 0x07 is stored as 3, three quarter turns.
        uint8_t angle = 0;
    };

    IROT::IROT() : Box(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(IROT, Box)

    void IROT::ReadData(Parser&, BinaryStream& stream) { m_impl->angle = stream.ReadUInt8() & 0x03; }

    DisplayableObject::Properties IROT::GetDisplayableProperties() const
    {
        auto properties = Box::GetDisplayableProperties();
        properties.emplace_back("Angle", std::to_string(m_impl->angle));
        return properties;
    }

    uint8_t IROT::GetAngle() const { return m_impl->angle; }
    void IROT::SetAngle(uint8_t value) { m_impl->angle = value; }
}
