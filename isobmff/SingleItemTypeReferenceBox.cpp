/*
 * Reads one item reference whose ID width depends on the version of the enclosing IREF, which
 * ReadData looks up through the parser. The IDs land in the private record that the accessors and
 * the displayed properties share. Without an IREF the payload goes to Box::ReadData and the record
 * keeps its values.
 */
#include "SingleItemTypeReferenceBox.h"

#include "BinaryStream.h"
#include "IREF.h"
#include "Parser.h"
#include "Utils.h"
#include "detail/RecordCount.h"

namespace ISOBMFF
{
    class SingleItemTypeReferenceBox::IMPL
    {
    public:
        uint32_t fromItemID = 0;
        std::vector<uint32_t> toItemIDs;
    };

    SingleItemTypeReferenceBox::SingleItemTypeReferenceBox(const std::string& type) : Box(type) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(SingleItemTypeReferenceBox, Box)

    void SingleItemTypeReferenceBox::ReadData(Parser& parser, BinaryStream& stream)
    {
        // The cast is unchecked: whatever is registered under this key must point to an IREF.
        const auto* iref = static_cast<const IREF*>(parser.GetInfo(IREF::FourCC));
        if (!iref)
        {
            Box::ReadData(parser, stream);
            return;
        }

        const uint8_t version = iref->GetVersion();
        // The ID width is settled for versions 0 and 1 only, so any other version reads nothing
        // and leaves the fields as they were.
        if (version > 1)
            return;
        const auto readID = [&]() -> uint32_t {
            return version == 0 ? stream.ReadBigEndianUInt16() : stream.ReadBigEndianUInt32();
        };

        m_impl->fromItemID = readID();
        const uint16_t count = stream.ReadBigEndianUInt16();
        // Three IDs need 6 bytes in version 0 and 12 in version 1; a larger count than the payload
        // holds throws before any ID is appended.
        Detail::CheckRecordCount(stream, count, version == 0 ? 2 : 4);
        for (uint16_t i = 0; i < count; ++i)
            m_impl->toItemIDs.push_back(readID());
    }

    DisplayableObject::Properties SingleItemTypeReferenceBox::GetDisplayableProperties() const
    {
        std::vector<std::string> toItemIDs;
        for (uint32_t id : m_impl->toItemIDs)
            toItemIDs.push_back(std::to_string(id));

        auto properties = Box::GetDisplayableProperties();
        properties.emplace_back("From item ID", std::to_string(m_impl->fromItemID));
        properties.emplace_back("To item IDs", Utils::ToString(toItemIDs));
        return properties;
    }

    uint32_t SingleItemTypeReferenceBox::GetFromItemID() const { return m_impl->fromItemID; }
    std::vector<uint32_t> SingleItemTypeReferenceBox::GetToItemIDs() const { return m_impl->toItemIDs; }
    void SingleItemTypeReferenceBox::SetFromItemID(uint32_t value) { m_impl->fromItemID = value; }
    void SingleItemTypeReferenceBox::AddToItemID(uint32_t value) { m_impl->toItemIDs.push_back(value); }
}
