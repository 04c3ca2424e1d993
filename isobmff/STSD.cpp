/*
 * Reads the sample entries of a track as child boxes and keeps them in a list of its own. The
 * framing is left to a temporary ContainerBox, so entries go through the same parser as other
 * boxes.
 */
#include "STSD.h"

#include "BinaryStream.h"
#include "ContainerBox.h"
#include "detail/DisplayableList.h"

namespace ISOBMFF
{
    class STSD::IMPL
    {
    public:
        std::vector<std::shared_ptr<Box>> boxes;
    };

    STSD::STSD() : FullBox(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(STSD, FullBox)

    void STSD::ReadData(Parser& parser, BinaryStream& stream)
    {
        FullBox::ReadData(parser, stream);
        // The entry count is not trusted: the entries are whatever boxes the payload frames.
        stream.ReadBigEndianUInt32();

        // Lives for this call; the type is a placeholder, since the container itself never joins
        // the tree.
        ContainerBox entries("????");
        entries.ReadData(parser, stream);
        // Replaces the earlier list; shared ownership keeps the boxes alive once the container is
        // gone.
        m_impl->boxes = entries.GetBoxes();
    }

    void STSD::WriteDescription(std::ostream& os, std::size_t indentLevel) const
    {
        FullBox::WriteDescription(os, indentLevel);
        WriteBoxes(os, indentLevel);
    }

    void STSD::AddBox(std::shared_ptr<Box> box) { Detail::AppendRecord(m_impl->boxes, std::move(box)); }

    std::vector<std::shared_ptr<Box>> STSD::GetBoxes() const { return m_impl->boxes; }

    const std::vector<std::shared_ptr<Box>>* STSD::KeptBoxes() const { return &m_impl->boxes; }
}
