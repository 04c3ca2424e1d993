#pragma once

#include <cstdint>
#include <vector>

namespace TavroParser
{
    // The nclx colour description of a visual sample entry (its colr box), when it has one.
    struct SampleEntryColours
    {
        // ISO/IEC 23091-2 matrix coefficients (1 BT.709, 5 and 6 BT.601, 7 SMPTE 240M, 9 BT.2020); -1
        // without one.
        int matrixCoefficients = -1;
        bool fullRange = false;

        friend bool operator==(const SampleEntryColours&, const SampleEntryColours&) = default;
    };

    // Reads the first nclx colr box among the child boxes of a visual sample entry's payload (the
    // bytes after its box header), as the box library reads boxes. Sample entries stay plain
    // boxes in the parsed tree: only this reads inside them.
    SampleEntryColours sampleEntryColours(const std::vector<uint8_t>& payload);
}
