#include "IPRO.h"

#include <isobmff/BinaryStream.h>
#include <isobmff/ContainerBox.h>

#include <array>
#include <cstring>

namespace ISOBMFF
{
    class IPRO::IMPL
    {
    public:
        bool hasFullBoxHeader = true;
        uint16_t protectionCount = 0;
        std::vector<std::shared_ptr<Box>> boxes;
    };

    IPRO::IPRO() : FullBox("ipro") {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(IPRO, FullBox)

    void IPRO::WriteDescription(std::ostream& os, std::size_t indentLevel) const
    {
        FullBox::WriteDescription(os, indentLevel);
        WriteBoxes(os, indentLevel);
    }

    void IPRO::ReadData(Parser& parser, BinaryStream& stream)
    {
        std::array<uint8_t, 4> type {};
        stream.Get(type.data(), 4, type.size());
        impl->hasFullBoxHeader = std::memcmp(type.data(), "sinf", 4) != 0;
        if (impl->hasFullBoxHeader)
        {
            FullBox::ReadData(parser, stream);
            // Kept as written; the children are whatever the payload frames.
            impl->protectionCount = stream.ReadBigEndianUInt16();
        }

        ContainerBox children("????");
        children.ReadData(parser, stream);
        impl->boxes = children.GetBoxes();
    }

    void IPRO::AddBox(std::shared_ptr<Box> box)
    {
        if (box)
            impl->boxes.push_back(std::move(box));
    }

    std::vector<std::shared_ptr<Box>> IPRO::GetBoxes() const { return impl->boxes; }
}
