#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ISOBMFF
{
    class Parser;
}

namespace ISOBMFF::Detail
{
    // Media demuxers read the payloads of many box types as further boxes, where this library
    // keeps plain bytes: user data, metadata items, sample entries. GStreamer's MP4 demuxer
    // descends into them without a depth limit, so a file nested deeply enough crashes it. The
    // payload of such a type is therefore walked as the demuxer would read it, every level
    // counted like one of the parser's own containers: a file nested deeper than the parser
    // allows fails here, before anything else is given it.
    // Throws "Boxes nested too deeply".
    // Every box that the walk finds is also counted against the parser's bound on the boxes in
    // one box ("Too many boxes in one box"): the demuxer holds it as it holds the parser's boxes.
    void CheckDemuxerNesting(Parser& parser, const std::string& type, const std::vector<uint8_t>& payload);

    // Whether the demuxer may read boxes in the payload of a box of the type.
    bool DemuxerMayReadBoxesIn(std::string_view type);
}
