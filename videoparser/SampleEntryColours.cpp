#include "SampleEntryColours.h"

#include <cstring>

namespace TavroParser
{
    namespace
    {
        // Reserved fields, data reference index and the visual fields before the child boxes.
        constexpr std::size_t kVisualFieldsBytes = 78;
        constexpr std::size_t kBoxHeaderBytes = 8;
        // Colour type, primaries, transfer, matrix and the range byte.
        constexpr std::size_t kNclxBytes = 11;

        uint32_t bigEndian32(const uint8_t* p)
        {
            return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
        }
    }

    SampleEntryColours sampleEntryColours(const std::vector<uint8_t>& payload)
    {
        std::size_t at = kVisualFieldsBytes;
        while (at <= payload.size() && payload.size() - at >= kBoxHeaderBytes)
        {
            const uint8_t* box = payload.data() + at;
            const std::size_t size = bigEndian32(box);
            // A size of 0 (up to the end), 1 (64-bit) or one larger than what is left ends the search.
            if (size < kBoxHeaderBytes || size > payload.size() - at)
                break;
            if (std::memcmp(box + 4, "colr", 4) == 0 && size >= kBoxHeaderBytes + kNclxBytes
                && std::memcmp(box + kBoxHeaderBytes, "nclx", 4) == 0)
            {
                const uint8_t* nclx = box + kBoxHeaderBytes;
                return { int(nclx[8]) << 8 | nclx[9], (nclx[10] & 0x80) != 0 };
            }
            at += size;
        }
        return {};
    }
}
