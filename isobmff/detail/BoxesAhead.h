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
    // What the walk does with a box of a type: count it, and count the boxes in its payload.
    struct BoxKind
    {
        bool held = true;
        bool descends = false;
    };
    // The kind of a box of the type; `outermost` when it lies at the level the walk starts from.
    using BoxKindOf = std::function<BoxKind(std::string_view type, bool outermost)>;

    // Counts the boxes that a box loop holds from the stream's position to its end, from their
    // headers alone (no payload is read), and those inside the payloads of the types that
    // `kindOf` descends into, at most `levels` levels deep. Counting stops at the first header that the
    // loop would refuse (the loop says why when it gets there) and once the count passes `limit`,
    // so the walk is bounded however many boxes a file holds. The stream's position is left where
    // it was.
    uint64_t CountBoxesAhead(BinaryStream& stream, const BoxKindOf& kindOf, unsigned levels, uint64_t limit);
}
