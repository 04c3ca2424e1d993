/*
 * Parses the item information box and looks up its entries by item ID. ReadData steps over the
 * entry count, then passes each child box through AddBox and AddEntry, so the single typed list
 * behind every getter holds INFE boxes only.
 */
#include "IINF.h"

#include "BinaryStream.h"
#include "detail/ChildBoxes.h"
#include "detail/DisplayableList.h"

namespace ISOBMFF
{
    class IINF::IMPL
    {
    public:
        std::vector<std::shared_ptr<INFE>> entries;
    };

    IINF::IINF() : FullBox(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(IINF, FullBox)

    void IINF::ReadData(Parser& parser, BinaryStream& stream)
    {
        FullBox::ReadData(parser, stream);
        // The entry count is not trusted: the entries are whatever boxes the payload frames.
        if (GetVersion() == 0)
            stream.ReadBigEndianUInt16();
        else
            stream.ReadBigEndianUInt32();

        // Reading again replaces the old entries instead of adding to them.
        m_impl->entries.clear();
        for (auto& box : Detail::ReadChildBoxes(parser, stream))
            AddBox(std::move(box));
    }

    void IINF::WriteDescription(std::ostream& os, std::size_t indentLevel) const
    {
        FullBox::WriteDescription(os, indentLevel);
        WriteBoxes(os, indentLevel);
    }

    // The cast gives an empty pointer for any other box type, and AppendRecord drops it.
    void IINF::AddBox(std::shared_ptr<Box> box) { AddEntry(std::dynamic_pointer_cast<INFE>(box)); }

    std::vector<std::shared_ptr<Box>> IINF::GetBoxes() const
    {
        // Builds a new vector of base pointers; the boxes themselves are shared with the list.
        return { m_impl->entries.begin(), m_impl->entries.end() };
    }

    void IINF::AddEntry(std::shared_ptr<INFE> entry) { Detail::AppendRecord(m_impl->entries, std::move(entry)); }

    std::vector<std::shared_ptr<INFE>> IINF::GetEntries() const { return m_impl->entries; }

    std::shared_ptr<INFE> IINF::GetItemInfo(uint32_t itemID) const
    {
        for (const auto& entry : m_impl->entries)
            if (entry->GetItemID() == itemID)
                return entry;
        return {};
    }
}
