/*
 * Reads and describes the single item ID that follows the version and flags.
 */
#include "PITM.h"

#include "BinaryStream.h"

namespace ISOBMFF
{
    class PITM::IMPL
    {
    public:
        uint32_t itemID = 0;
    };

    PITM::PITM() : FullBox(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(PITM, FullBox)

    void PITM::ReadData(Parser& parser, BinaryStream& stream)
    {
        FullBox::ReadData(parser, stream);
        // Version 0 stores 16 bits and every other version 32. Both end up in a 32-bit field, so
        // callers need not look at the version.
        m_impl->itemID = GetVersion() == 0 ? stream.ReadBigEndianUInt16() : stream.ReadBigEndianUInt32();
    }

    DisplayableObject::Properties PITM::GetDisplayableProperties() const
    {
        auto properties = FullBox::GetDisplayableProperties();
        properties.emplace_back("Item ID", std::to_string(m_impl->itemID));
        return properties;
    }

    uint32_t PITM::GetItemID() const { return m_impl->itemID; }
    void PITM::SetItemID(uint32_t value) { m_impl->itemID = value; }
}
