/*
 * Reads a full box whose payload is a 32-bit entry count and then a run of child boxes, and keeps
 * those for look-up and printing.
 */
#include "DREF.h"

#include "BinaryStream.h"
#include "detail/ChildBoxes.h"
#include "detail/DisplayableList.h"

namespace ISOBMFF
{
    class DREF::IMPL
    {
    public:
        std::vector<std::shared_ptr<Box>> boxes;
    };

    DREF::DREF() : FullBox(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(DREF, FullBox)

    void DREF::ReadData(Parser& parser, BinaryStream& stream)
    {
        // Takes the version and flags word first; the count follows it.
        FullBox::ReadData(parser, stream);
        // The entry count is not trusted: the entries are whatever boxes the payload frames.
        stream.ReadBigEndianUInt32();
        // Assigned, not appended, so a second read replaces the first one's entries.
        m_impl->boxes = Detail::ReadChildBoxes(parser, stream);
    }

    void DREF::WriteDescription(std::ostream& os, std::size_t indentLevel) const
    {
        FullBox::WriteDescription(os, indentLevel);
        WriteBoxes(os, indentLevel);
    }

    void DREF::AddBox(std::shared_ptr<Box> box) { Detail::AppendRecord(m_impl->boxes, std::move(box)); }

    std::vector<std::shared_ptr<Box>> DREF::GetBoxes() const { return m_impl->boxes; }

    // Spares the look-ups a copy of the list.
    const std::vector<std::shared_ptr<Box>>* DREF::KeptBoxes() const { return &m_impl->boxes; }
}
