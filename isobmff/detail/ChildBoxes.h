#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ISOBMFF
{
    class BinaryStream;
    class Box;
    class Parser;
}

namespace ISOBMFF::Detail
{
    // The boxes from the stream's position to its end, framed by the child-box loop of a
    // temporary container, for box classes whose children follow fields of their own.
    std::vector<std::shared_ptr<Box>> ReadChildBoxes(Parser& parser, BinaryStream& stream);

    // The type of the box that starts at the stream's position, read without moving it, for
    // boxes whose layout depends on what comes first. Throws when fewer than 8 bytes are left.
    std::string PeekBoxType(BinaryStream& stream);
}
