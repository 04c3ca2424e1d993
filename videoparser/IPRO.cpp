/*
 * Reads a box whose payload may open with a full-box header and a count or go straight to its
 * children, and keeps those children in file order for the description and the container access.
 */
#include "IPRO.h"

#include <isobmff/BinaryStream.h>
#include <isobmff/detail/ChildBoxes.h>
#include <isobmff/detail/DisplayableList.h>

namespace ISOBMFF
{
    class IPRO::IMPL
    {
    public:
        bool hasFullBoxHeader = true;
        uint16_t protectionCount = 0;
        std::vector<std::shared_ptr<Box>> boxes;
    };

    IPRO::IPRO() : FullBox(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(IPRO, FullBox)

    void IPRO::WriteDescription(std::ostream& os, std::size_t indentLevel) const
    {
        FullBox::WriteDescription(os, indentLevel);
        WriteBoxes(os, indentLevel);
    }

    void IPRO::ReadData(Parser& parser, BinaryStream& stream)
    {
        // A child box is a four-byte size, then its type. Were a payload that starts with sinf
        // read as if it had the header, six bytes of that child would go as version, flags and
        // count, and the framing after it would be lost.
        m_impl->hasFullBoxHeader = Detail::PeekBoxType(stream) != "sinf";
        if (m_impl->hasFullBoxHeader)
        {
            FullBox::ReadData(parser, stream);
            // Kept as written; the children are whatever the payload frames.
            m_impl->protectionCount = stream.ReadBigEndianUInt16();
        }

        m_impl->boxes = Detail::ReadChildBoxes(parser, stream);
    }

    void IPRO::AddBox(std::shared_ptr<Box> box) { Detail::AppendRecord(m_impl->boxes, std::move(box)); }

    std::vector<std::shared_ptr<Box>> IPRO::GetBoxes() const { return m_impl->boxes; }

    const std::vector<std::shared_ptr<Box>>* IPRO::KeptBoxes() const { return &m_impl->boxes; }
}
