/*
 * Parses and holds the table that links items to their properties. Data nests in three levels: the
 * box reads a count and builds entries, and each entry reads an item ID and a count and builds its
 * associations. The box is handed down to both constructors because its version sets the width of
 * the item ID and its flags set the width of the property index, so the FullBox header must be
 * read first. The indexes are only stored here, not resolved to boxes.
 */
#include "IPMA.h"

#include "BinaryStream.h"
#include "detail/DisplayableList.h"
#include "detail/RecordCount.h"

namespace ISOBMFF
{
    class IPMA::IMPL
    {
    public:
        std::vector<std::shared_ptr<Entry>> entries;
    };

    class IPMA::Entry::IMPL
    {
    public:
        uint32_t itemID = 0;
        std::vector<std::shared_ptr<Association>> associations;
    };

    class IPMA::Entry::Association::IMPL
    {
    public:
        bool essential = false;
        // 1-based position of the property, with 0 for none. Parsing gives at most 127 from the
        // narrow form and 32767 from the wide one.
        uint16_t propertyIndex = 0;
    };

    namespace
    {
        // The lowest flag bit selects 2-byte associations in place of 1-byte ones, for the whole
        // box.
        bool HasWideIndexes(const IPMA& ipma) { return (ipma.GetFlags() & 0x000001) != 0; }
        // Has to match the item ID read in the Entry constructor, since the count check relies on
        // it.
        unsigned ItemIDBytes(const IPMA& ipma) { return ipma.GetVersion() == 0 ? 2 : 4; }
    }

    IPMA::IPMA() : FullBox(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(IPMA, FullBox)

    void IPMA::ReadData(Parser& parser, BinaryStream& stream)
    {
        FullBox::ReadData(parser, stream);
        const uint32_t count = stream.ReadBigEndianUInt32();
        // Each entry takes at least its item ID and association count.
        Detail::CheckRecordCount(stream, count, ItemIDBytes(*this) + 1);
        // Reached only once the count has passed the check, so a check that throws leaves the
        // earlier entries in place.
        m_impl->entries.clear();
        for (uint32_t i = 0; i < count; ++i)
            m_impl->entries.push_back(std::make_shared<Entry>(stream, *this));
    }

    DisplayableObject::Properties IPMA::GetDisplayableProperties() const
    {
        return { { "Entries", std::to_string(m_impl->entries.size()) } };
    }

    void IPMA::WriteDescription(std::ostream& os, std::size_t indentLevel) const
    {
        // Both bases have a WriteDescription, so each is named: the box's own part comes before
        // its entries.
        FullBox::WriteDescription(os, indentLevel);
        DisplayableObjectContainer::WriteDescription(os, indentLevel);
    }

    std::vector<std::shared_ptr<DisplayableObject>> IPMA::GetDisplayableObjects() const
    {
        return Detail::AsDisplayable(m_impl->entries);
    }

    std::vector<std::shared_ptr<IPMA::Entry>> IPMA::GetEntries() const { return m_impl->entries; }

    std::shared_ptr<IPMA::Entry> IPMA::GetEntry(uint32_t itemID) const
    {
        // Linear search that returns the first match; later entries with the same item ID are
        // found only through GetEntries.
        for (const auto& entry : m_impl->entries)
            if (entry->GetItemID() == itemID)
                return entry;
        return {};
    }

    void IPMA::AddEntry(std::shared_ptr<Entry> entry) { Detail::AppendRecord(m_impl->entries, std::move(entry)); }

    IPMA::Entry::Entry() = default;

    IPMA::Entry::Entry(BinaryStream& stream, const IPMA& ipma)
    {
        m_impl->itemID = ipma.GetVersion() == 0 ? stream.ReadBigEndianUInt16() : stream.ReadBigEndianUInt32();
        // One byte, so an entry read from a box has at most 255 associations; a count of 0 gives a
        // valid, empty entry.
        const uint8_t count = stream.ReadUInt8();
        // The second argument is the size of one association: 5 of them take 10 bytes in the wide
        // form and 5 in the narrow one.
        Detail::CheckRecordCount(stream, count, HasWideIndexes(ipma) ? 2 : 1);
        for (uint8_t i = 0; i < count; ++i)
            m_impl->associations.push_back(std::make_shared<Association>(stream, ipma));
    }

    ISOBMFF_DEFINE_NESTED_VALUE_SEMANTICS_ROOT(IPMA::Entry, Entry)

    DisplayableObject::Properties IPMA::Entry::GetDisplayableProperties() const
    {
        return { { "Item ID", std::to_string(m_impl->itemID) },
                 { "Associations", std::to_string(m_impl->associations.size()) } };
    }

    std::string IPMA::Entry::GetName() const { return "Entry"; }

    void IPMA::Entry::WriteDescription(std::ostream& os, std::size_t indentLevel) const
    {
        DisplayableObject::WriteDescription(os, indentLevel);
        DisplayableObjectContainer::WriteDescription(os, indentLevel);
    }

    std::vector<std::shared_ptr<DisplayableObject>> IPMA::Entry::GetDisplayableObjects() const
    {
        return Detail::AsDisplayable(m_impl->associations);
    }

    uint32_t IPMA::Entry::GetItemID() const { return m_impl->itemID; }
    std::vector<std::shared_ptr<IPMA::Entry::Association>> IPMA::Entry::GetAssociations() const
    {
        // The vector is a copy, but its pointers lead to the entry's own associations, so edits
        // through them take effect.
        return m_impl->associations;
    }
    void IPMA::Entry::SetItemID(uint32_t value) { m_impl->itemID = value; }
    void IPMA::Entry::AddAssociation(std::shared_ptr<Association> association)
    {
        Detail::AppendRecord(m_impl->associations, std::move(association));
    }

    IPMA::Entry::Association::Association() = default;

    IPMA::Entry::Association::Association(BinaryStream& stream, const IPMA& ipma)
    {
        if (HasWideIndexes(ipma))
        {
            const uint16_t value = stream.ReadBigEndianUInt16();
            // The top bit is the essential mark and the other 15 are the index: 0x8003 gives
            // essential with index 3.
            m_impl->essential = (value & 0x8000) != 0;
            m_impl->propertyIndex = value & 0x7FFF;
        }
        else
        {
            const uint8_t value = stream.ReadUInt8();
            // Same split in one byte: 0x83 gives essential with index 3, and 0x03 the same index
            // without the mark.
            m_impl->essential = (value & 0x80) != 0;
            m_impl->propertyIndex = value & 0x7F;
        }
    }

    ISOBMFF_DEFINE_NESTED_VALUE_SEMANTICS_ROOT(IPMA::Entry::Association, Association)

    DisplayableObject::Properties IPMA::Entry::Association::GetDisplayableProperties() const
    {
        return { { "Essential", m_impl->essential ? "yes" : "no" },
                 { "Property index", std::to_string(m_impl->propertyIndex) } };
    }

    std::string IPMA::Entry::Association::GetName() const { return "Association"; }

    bool IPMA::Entry::Association::GetEssential() const { return m_impl->essential; }
    uint16_t IPMA::Entry::Association::GetPropertyIndex() const { return m_impl->propertyIndex; }
    void IPMA::Entry::Association::SetEssential(bool value) { m_impl->essential = value; }
    // Stores all 16 bits without a check, though the wide form has room for 15 and the narrow one
    // for 7.
    void IPMA::Entry::Association::SetPropertyIndex(uint16_t value) { m_impl->propertyIndex = value; }
}
