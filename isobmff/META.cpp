/*
 * Reads a metadata box in either of its two layouts, with or without version and flags, and keeps
 * its children and the position where reading ended. The layout is chosen by looking at the first
 * child's type before anything is consumed. When the header is absent, the version and flags keep
 * the values they already had.
 */
#include "META.h"

#include "BinaryStream.h"
#include "HDLR.h"
#include "detail/ChildBoxes.h"
#include "detail/DisplayableList.h"

namespace ISOBMFF
{
    class META::IMPL
    {
    public:
        std::vector<std::shared_ptr<Box>> boxes;
        uint64_t boxSize = 0;
    };

    META::META() : FullBox(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(META, FullBox)

    void META::ReadData(Parser& parser, BinaryStream& stream)
    {
        // QuickTime's meta box has no full-box header: its handler box starts the payload.
        if (Detail::PeekBoxType(stream) != HDLR::FourCC)
            FullBox::ReadData(parser, stream);
        m_impl->boxes = Detail::ReadChildBoxes(parser, stream);
        // Taken after the children so that it covers them. It stays 0 for a box built in memory,
        // and AddBox does not change it.
        m_impl->boxSize = stream.Tell();
    }

    DisplayableObject::Properties META::GetDisplayableProperties() const { return FullBox::GetDisplayableProperties(); }

    void META::WriteDescription(std::ostream& os, std::size_t indentLevel) const
    {
        FullBox::WriteDescription(os, indentLevel);
        WriteBoxes(os, indentLevel);
    }

    void META::AddBox(std::shared_ptr<Box> box) { Detail::AppendRecord(m_impl->boxes, std::move(box)); }

    std::vector<std::shared_ptr<Box>> META::GetBoxes() const { return m_impl->boxes; }

    const std::vector<std::shared_ptr<Box>>* META::KeptBoxes() const { return &m_impl->boxes; }

    uint64_t META::GetBoxSize() const { return m_impl->boxSize; }
}
