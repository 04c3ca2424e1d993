#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace ISOBMFF
{
    class BinaryStream;
}

namespace ISOBMFF::Detail
{
    // Counts the boxes that a box loop frames from the stream's position to its end, from their
    // headers alone (no payload is read), and those inside the payloads of the types that
    // `descends` names, at most `levels` levels deep. Counting stops at the first header that the
    // loop would refuse (the loop says why when it gets there) and once the count passes `limit`,
    // so the walk is bounded however many boxes a file holds. The stream's position is left where
    // it was.
    uint64_t CountBoxesAhead(BinaryStream& stream, const std::function<bool(std::string_view)>& descends,
                             unsigned levels, uint64_t limit);
}
