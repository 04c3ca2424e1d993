/*
 * Borrows ContainerBox's reading loop for child boxes and peeks at the type of the next box.
 */
#include "ChildBoxes.h"

#include <isobmff/BinaryStream.h>
#include <isobmff/ContainerBox.h>

#include <array>

namespace ISOBMFF::Detail
{
    std::vector<std::shared_ptr<Box>> ReadChildBoxes(Parser& parser, BinaryStream& stream)
    {
        // The type is a mere placeholder: the container is dropped once its boxes are returned.
        ContainerBox children("????");
        children.ReadData(parser, stream);
        return children.GetBoxes();
    }

    std::string PeekBoxType(BinaryStream& stream)
    {
        std::array<char, 4> type {};
        // Offset 4 skips the size field that precedes the type.
        stream.Get(reinterpret_cast<uint8_t*>(type.data()), 4, type.size());
        return std::string(type.data(), type.size());
    }
}
