/*
 * Parses and holds the table that says where the data of each item lies. ReadData takes the field
 * widths and the item count from the head of the box, then each Item reads its own header and
 * builds its Extents from the same stream. Items and extents get the enclosing ILOC because its
 * version and widths decide which fields exist and how wide they are, so these must be set before
 * the first item is built. Two limits guard the counts: a check against the payload and a cap on
 * records per parse.
 */
#include "ILOC.h"

#include "BinaryStream.h"
#include "Parser.h"
#include "detail/DisplayableList.h"
#include "detail/RecordCount.h"

#include <stdexcept>

namespace ISOBMFF
{
    class ILOC::IMPL
    {
    public:
        // Parsed widths are 4-bit values, so they can be 0 to 15, though only 2, 4 and 8 lead to a
        // read.
        uint8_t offsetSize = 0;
        uint8_t lengthSize = 0;
        uint8_t baseOffsetSize = 0;
        uint8_t indexSize = 0;
        std::vector<std::shared_ptr<Item>> items;
    };

    class ILOC::Item::IMPL
    {
    public:
        uint32_t itemID = 0;
        uint8_t constructionMethod = 0;
        uint16_t dataReferenceIndex = 0;
        // Kept apart from the extent offsets; nothing here adds the two.
        uint64_t baseOffset = 0;
        std::vector<std::shared_ptr<Extent>> extents;
    };

    class ILOC::Item::Extent::IMPL
    {
    public:
        uint64_t index = 0;
        uint64_t offset = 0;
        uint64_t length = 0;
    };

    namespace
    {
        // Extents whose fields all have size 0 take no bytes, so the payload cannot bound their
        // number: this cap on the items and extents of one parse does, whatever number of boxes
        // they come in. Real files hold a few hundred; a crafted file past the cap fails instead
        // of allocating millions of records.
        constexpr std::size_t kMaxRecords = std::size_t { 1 } << 16;

        // Bytes a field of the given size takes: only 2, 4 and 8 are read at all.
        unsigned FieldBytes(uint8_t size) { return size == 2 || size == 4 || size == 8 ? size : 0; }

        // Widens the value to 64 bits. Any other size, such as 0 or 3, consumes no bytes and gives
        // 0; FieldBytes must follow the same rule, or the count checks would use a wrong record
        // size.
        uint64_t ReadField(BinaryStream& stream, uint8_t size)
        {
            switch (size)
            {
            case 2:
                return stream.ReadBigEndianUInt16();
            case 4:
                return stream.ReadBigEndianUInt32();
            case 8:
                return stream.ReadBigEndianUInt64();
            default:
                return 0;
            }
        }

        // Above version 2 no ID is read, and the item keeps the ID 0.
        bool HasItemID(const ILOC& iloc) { return iloc.GetVersion() <= 2; }
        bool HasConstructionMethod(const ILOC& iloc) { return iloc.GetVersion() == 1 || iloc.GetVersion() == 2; }
        // The standard reserves the index bits in version 0, so only versions 1 and 2 have indexes.
        bool HasExtentIndex(const ILOC& iloc) { return HasConstructionMethod(iloc) && iloc.GetIndexSize() != 0; }
        // 2 bytes in versions 0 and 1, 4 in version 2, else 0. This has to match the reads in the
        // Item constructor.
        unsigned ItemIDBytes(const ILOC& iloc) { return HasItemID(iloc) ? (iloc.GetVersion() < 2 ? 2 : 4) : 0; }

        // The bytes of an item entry without its extents: the least an item count can ask for.
        uint64_t ItemHeaderBytes(const ILOC& iloc)
        {
            // The terms are item ID, construction method, data reference index, base offset and
            // extent count. Version 0 without a base offset gives 2 + 0 + 2 + 0 + 2 = 6; version 2
            // with a 4-byte one gives 4 + 2 + 2 + 4 + 2 = 14.
            return ItemIDBytes(iloc) + (HasConstructionMethod(iloc) ? 2 : 0) + 2 + FieldBytes(iloc.GetBaseOffsetSize())
                + 2;
        }

        uint64_t ExtentBytes(const ILOC& iloc)
        {
            // Version 1 with index size 0 and 4-byte offsets and lengths gives 0 + 4 + 4 = 8. The
            // result is 0 when no field is present.
            return (HasExtentIndex(iloc) ? FieldBytes(iloc.GetIndexSize()) : 0) + FieldBytes(iloc.GetOffsetSize())
                + FieldBytes(iloc.GetLengthSize());
        }
    }

    ILOC::ILOC() : FullBox(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(ILOC, FullBox)

    void ILOC::ReadData(Parser& parser, BinaryStream& stream)
    {
        FullBox::ReadData(parser, stream);
        // Two widths share each byte, the first in the high four bits: 0x48 means 4-byte offsets
        // and 8-byte lengths.
        const uint8_t sizes = stream.ReadUInt8();
        m_impl->offsetSize = sizes >> 4;
        m_impl->lengthSize = sizes & 0x0F;
        const uint8_t moreSizes = stream.ReadUInt8();
        m_impl->baseOffsetSize = moreSizes >> 4;
        m_impl->indexSize = moreSizes & 0x0F;

        const uint32_t count = GetVersion() < 2 ? stream.ReadBigEndianUInt16() : stream.ReadBigEndianUInt32();
        // Runs before any item is allocated, and after the widths are stored, since
        // ItemHeaderBytes reads them back through the getters.
        Detail::CheckRecordCount(stream, count, ItemHeaderBytes(*this));
        m_impl->items.clear();
        for (uint32_t i = 0; i < count; ++i)
        {
            m_impl->items.push_back(std::make_shared<Item>(stream, *this));
            // The 1 stands for the item itself. An item with 65535 extents counts as 65536
            // records, which just meets the cap; one more record in the same parse throws. The
            // check follows the item's construction, so the total can overshoot by one item at
            // most.
            if (parser.AddItemLocationRecords(1 + m_impl->items.back()->GetExtents().size()) > kMaxRecords)
                throw std::runtime_error("Too many item locations");
        }
    }

    DisplayableObject::Properties ILOC::GetDisplayableProperties() const
    {
        auto properties = FullBox::GetDisplayableProperties();
        properties.emplace_back("Offset size", std::to_string(m_impl->offsetSize));
        properties.emplace_back("Length size", std::to_string(m_impl->lengthSize));
        properties.emplace_back("Base offset size", std::to_string(m_impl->baseOffsetSize));
        // Version 0 reserves these bits, so the stored value has no meaning there and is not
        // shown.
        if (HasConstructionMethod(*this))
            properties.emplace_back("Index size", std::to_string(m_impl->indexSize));
        properties.emplace_back("Items", std::to_string(m_impl->items.size()));
        return properties;
    }

    void ILOC::WriteDescription(std::ostream& os, std::size_t indentLevel) const
    {
        // Both bases have a WriteDescription, so each is named: first the box's own part, then the
        // items.
        FullBox::WriteDescription(os, indentLevel);
        DisplayableObjectContainer::WriteDescription(os, indentLevel);
    }

    std::vector<std::shared_ptr<DisplayableObject>> ILOC::GetDisplayableObjects() const
    {
        return Detail::AsDisplayable(m_impl->items);
    }

    uint8_t ILOC::GetOffsetSize() const { return m_impl->offsetSize; }
    uint8_t ILOC::GetLengthSize() const { return m_impl->lengthSize; }
    uint8_t ILOC::GetBaseOffsetSize() const { return m_impl->baseOffsetSize; }
    uint8_t ILOC::GetIndexSize() const { return m_impl->indexSize; }
    // The widths steer parsing only: changing one later leaves the items already read as they are,
    // and no setter checks the value.
    void ILOC::SetOffsetSize(uint8_t value) { m_impl->offsetSize = value; }
    void ILOC::SetLengthSize(uint8_t value) { m_impl->lengthSize = value; }
    void ILOC::SetBaseOffsetSize(uint8_t value) { m_impl->baseOffsetSize = value; }
    void ILOC::SetIndexSize(uint8_t value) { m_impl->indexSize = value; }

    // Copies the pointers, not the items, so a change made through one of them shows in this box.
    std::vector<std::shared_ptr<ILOC::Item>> ILOC::GetItems() const { return m_impl->items; }

    std::shared_ptr<ILOC::Item> ILOC::GetItem(uint32_t itemID) const
    {
        // Linear search; a later item with a duplicate ID is reachable only through GetItems.
        for (const auto& item : m_impl->items)
            if (item->GetItemID() == itemID)
                return item;
        return {};
    }

    // The record cap covers parsing only; items added here are not counted.
    void ILOC::AddItem(std::shared_ptr<Item> item) { Detail::AppendRecord(m_impl->items, std::move(item)); }

    ILOC::Item::Item() = default;

    ILOC::Item::Item(BinaryStream& stream, const ILOC& iloc)
    {
        // The fields have no tags or padding between them, so skipping or misjudging one would
        // shift all that follow.
        if (HasItemID(iloc))
            m_impl->itemID = iloc.GetVersion() < 2 ? stream.ReadBigEndianUInt16() : stream.ReadBigEndianUInt32();
        // The method is in the low four bits; the upper twelve are read and discarded.
        if (HasConstructionMethod(iloc))
            m_impl->constructionMethod = stream.ReadBigEndianUInt16() & 0x0F;
        m_impl->dataReferenceIndex = stream.ReadBigEndianUInt16();
        m_impl->baseOffset = ReadField(stream, iloc.GetBaseOffsetSize());

        const uint16_t count = stream.ReadBigEndianUInt16();
        // With 8-byte extents a count of 10 needs 80 bytes. When ExtentBytes is 0 the payload sets
        // no bound, and the cap in ILOC::ReadData takes over, after at most 65535 extents.
        Detail::CheckRecordCount(stream, count, ExtentBytes(iloc));
        for (uint16_t i = 0; i < count; ++i)
            m_impl->extents.push_back(std::make_shared<Extent>(stream, iloc));
    }

    ISOBMFF_DEFINE_NESTED_VALUE_SEMANTICS_ROOT(ILOC::Item, Item)

    DisplayableObject::Properties ILOC::Item::GetDisplayableProperties() const
    {
        return { { "Item ID", std::to_string(m_impl->itemID) },
                 { "Construction method", std::to_string(m_impl->constructionMethod) },
                 { "Data reference index", std::to_string(m_impl->dataReferenceIndex) },
                 { "Base offset", std::to_string(m_impl->baseOffset) },
                 { "Extent count", std::to_string(m_impl->extents.size()) } };
    }

    std::string ILOC::Item::GetName() const { return "Item"; }

    void ILOC::Item::WriteDescription(std::ostream& os, std::size_t indentLevel) const
    {
        DisplayableObject::WriteDescription(os, indentLevel);
        DisplayableObjectContainer::WriteDescription(os, indentLevel);
    }

    std::vector<std::shared_ptr<DisplayableObject>> ILOC::Item::GetDisplayableObjects() const
    {
        return Detail::AsDisplayable(m_impl->extents);
    }

    uint32_t ILOC::Item::GetItemID() const { return m_impl->itemID; }
    uint8_t ILOC::Item::GetConstructionMethod() const { return m_impl->constructionMethod; }
    uint16_t ILOC::Item::GetDataReferenceIndex() const { return m_impl->dataReferenceIndex; }
    uint64_t ILOC::Item::GetBaseOffset() const { return m_impl->baseOffset; }
    std::vector<std::shared_ptr<ILOC::Item::Extent>> ILOC::Item::GetExtents() const { return m_impl->extents; }
    void ILOC::Item::SetItemID(uint32_t value) { m_impl->itemID = value; }
    void ILOC::Item::SetConstructionMethod(uint8_t value) { m_impl->constructionMethod = value; }
    void ILOC::Item::SetDataReferenceIndex(uint16_t value) { m_impl->dataReferenceIndex = value; }
    void ILOC::Item::SetBaseOffset(uint64_t value) { m_impl->baseOffset = value; }
    void ILOC::Item::AddExtent(std::shared_ptr<Extent> extent)
    {
        Detail::AppendRecord(m_impl->extents, std::move(extent));
    }

    ILOC::Item::Extent::Extent() = default;

    ILOC::Item::Extent::Extent(BinaryStream& stream, const ILOC& iloc)
    {
        // Without an index the field stays 0, so a caller cannot tell a missing index from a
        // stored 0.
        if (HasExtentIndex(iloc))
            m_impl->index = ReadField(stream, iloc.GetIndexSize());
        // A width of 0 leaves the offset or length at 0 without moving the stream.
        m_impl->offset = ReadField(stream, iloc.GetOffsetSize());
        m_impl->length = ReadField(stream, iloc.GetLengthSize());
    }

    ISOBMFF_DEFINE_NESTED_VALUE_SEMANTICS_ROOT(ILOC::Item::Extent, Extent)

    DisplayableObject::Properties ILOC::Item::Extent::GetDisplayableProperties() const
    {
        return { { "Index", std::to_string(m_impl->index) },
                 { "Offset", std::to_string(m_impl->offset) },
                 { "Length", std::to_string(m_impl->length) } };
    }

    std::string ILOC::Item::Extent::GetName() const { return "Extent"; }

    uint64_t ILOC::Item::Extent::GetIndex() const { return m_impl->index; }
    uint64_t ILOC::Item::Extent::GetOffset() const { return m_impl->offset; }
    uint64_t ILOC::Item::Extent::GetLength() const { return m_impl->length; }
    // Values are stored in full 64 bits, whatever widths the enclosing box declares.
    void ILOC::Item::Extent::SetIndex(uint64_t value) { m_impl->index = value; }
    void ILOC::Item::Extent::SetOffset(uint64_t value) { m_impl->offset = value; }
    void ILOC::Item::Extent::SetLength(uint64_t value) { m_impl->length = value; }
}
