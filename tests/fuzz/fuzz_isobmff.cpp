// Feeds arbitrary bytes to the box parser, with and without skipping mdat payloads and plain
// top-level boxes, and prints whatever tree results. Any crash, hang, leak or sanitizer report is
// a finding.
// The count of the boxes ahead of a box loop runs only on streams larger than any input here, so
// it is fed the bytes too, descending into moov and trak boxes: it must count the boxes that a
// successful parse made there, and never more boxes than 8-byte headers fit in the bytes.

#include <isobmff/BinaryDataStream.h>
#include <isobmff/File.h>
#include <isobmff/Parser.h>
#include <isobmff/detail/BoxesAhead.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace
{
    ISOBMFF::Detail::BoxKind KindOf(std::string_view type, bool)
    {
        return { .held = true, .descends = type == "moov" || type == "trak" };
    }

    // The boxes of the tree at the top level, and inside moov and trak boxes theirs.
    uint64_t BoxesInTree(const ISOBMFF::Container& container)
    {
        uint64_t boxes = 0;
        for (const auto& box : container.GetBoxes())
        {
            ++boxes;
            const auto* inner = dynamic_cast<const ISOBMFF::ContainerBox*>(box.get());
            if (inner && KindOf(box->GetName(), false).descends)
                boxes += BoxesInTree(*inner);
        }
        return boxes;
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);
    using ISOBMFF::Parser;
    for (uint64_t options : { uint64_t { 0 }, uint64_t { Parser::SkipMdatPayload },
                              uint64_t { Parser::SkipMdatPayload | Parser::SkipPlainTopLevelBoxes } })
    {
        ISOBMFF::Parser parser;
        parser.SetOptions(options);
        bool parsed = true;
        try
        {
            parser.Parse(bytes);
        }
        catch (const std::runtime_error&)
        {
            // Malformed input is expected to fail this way; the partial tree is still printed.
            parsed = false;
        }
        if (const auto file = parser.GetFile())
            (void)file->ToString();

        ISOBMFF::BinaryDataStream stream(bytes, 0);
        const uint64_t counted = ISOBMFF::Detail::CountBoxesAhead(stream, KindOf, Parser::MaxNestingDepth - 1,
                                                                  std::numeric_limits<uint64_t>::max());
        // Where plain top-level boxes are passed, the tree holds fewer than the headers frame.
        const uint64_t inTree = parsed ? BoxesInTree(*parser.GetFile()) : 0;
        const bool keepsAll = (options & Parser::SkipPlainTopLevelBoxes) == 0;
        if (counted > size / 8 || stream.Tell() != 0 || (parsed && (keepsAll ? counted != inTree : inTree > counted)))
            std::abort();
    }
    return 0;
}
