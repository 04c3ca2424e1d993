/*
 * Splits the first 32-bit word of the payload into a version and flags. Derived boxes such as DREF
 * and HDLR call this ReadData first and read their own fields from where it stops.
 */
#include "FullBox.h"

#include "BinaryStream.h"
#include "Utils.h"

namespace ISOBMFF
{
    class FullBox::IMPL
    {
    public:
        uint8_t version = 0;
        uint32_t flags = 0;
    };

    FullBox::FullBox(const std::string& type) : Box(type) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(FullBox, Box)

    DisplayableObject::Properties FullBox::GetDisplayableProperties() const
    {
        auto properties = Box::GetDisplayableProperties();
        properties.emplace_back("Version", std::to_string(m_impl->version));
        properties.emplace_back("Flags", Utils::ToHexString(m_impl->flags));
        return properties;
    }

    void FullBox::ReadData(Parser&, BinaryStream& stream)
    {
        const uint32_t word = stream.ReadBigEndianUInt32();
        // The top byte is the version and the other 24 bits are the flags: 0x01000003 gives
        // version 1 and flags 3.
        m_impl->version = static_cast<uint8_t>(word >> 24);
        m_impl->flags = word & 0x00FFFFFF;
    }

    uint8_t FullBox::GetVersion() const { return m_impl->version; }
    uint32_t FullBox::GetFlags() const { return m_impl->flags; }
    void FullBox::SetVersion(uint8_t version) { m_impl->version = version; }
    void FullBox::SetFlags(uint32_t flags) { m_impl->flags = flags; }
}
