#pragma once

#include <memory>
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
}
