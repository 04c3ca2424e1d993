#pragma once

#include <cstdint>
#include <vector>

namespace TavroParser
{
    // The nclx colour description of a visual sample entry (its colr box), when it has one.
    struct SampleEntryColours
    {
        // ISO/IEC 23091-2 matrix coefficients (1 BT.709, 5 and 6 BT.601, 9 BT.2020); -1 without one.
        int matrixCoefficients = -1;
        bool fullRange = false;

        friend bool operator==(const SampleEntryColours&, const SampleEntryColours&) = default;
    };

    // Reads the colr box among the child boxes of a visual sample entry's payload (the bytes after
    // its box header). Sizes come from the file: each is checked against what is left.
    SampleEntryColours sampleEntryColours(const std::vector<uint8_t>& payload);
}
