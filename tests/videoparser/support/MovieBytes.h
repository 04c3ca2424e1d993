#pragma once

// Builders of the movie boxes a video export starts with, on top of BoxBytes. The boxes a
// camera adds (reference times, time zones, device, signature) come from the fixture builder's
// ExportBoxes.h.

#include <BoxBytes.h>

#include <string>
#include <vector>

namespace MovieBytes
{
    using namespace BoxBytes;

    inline Bytes Ftyp() { return Box("ftyp", Cat({ Text("isom"), U32(512), Text("isom"), Text("avc1") })); }

    // Version-0 track header; width and height in 16.16 fixed point.
    inline Bytes Tkhd(uint32_t width, uint32_t height)
    {
        const Bytes matrix =
            Cat({ U32(0x10000), U32(0), U32(0), U32(0), U32(0x10000), U32(0), U32(0), U32(0), U32(0x40000000) });
        return FullBox("tkhd", 0, 3,
                       Cat({ U32(0), U32(0), U32(1), U32(0), U32(0), Zeros(8), U16(0), U16(0), U16(0), U16(0), matrix,
                             U32(width), U32(height) }));
    }

    inline Bytes Mdhd(uint32_t timescale)
    {
        return FullBox("mdhd", 0, 0, Cat({ U32(0), U32(0), U32(timescale), U32(0), U16(0x55C4), U16(0) }));
    }

    inline Bytes Stsd(const std::vector<std::string>& entryTypes)
    {
        Bytes entries;
        for (const auto& type : entryTypes)
            entries = Cat({ entries, Box(type, Zeros(8)) });
        return FullBox("stsd", 0, 0, Cat({ U32(static_cast<uint32_t>(entryTypes.size())), entries }));
    }

    inline Bytes Mdia(uint32_t timescale, const std::vector<std::string>& entryTypes)
    {
        return Box("mdia", Cat({ Mdhd(timescale), Box("minf", Box("stbl", Stsd(entryTypes))) }));
    }

    struct Track
    {
        uint32_t width = 1920u << 16;
        uint32_t height = 1080u << 16;
        uint32_t timescale = 90000;
        std::vector<std::string> sampleEntries { "avc1" };
    };

    inline Bytes Trak(const Track& track = {})
    {
        return Box("trak", Cat({ Tkhd(track.width, track.height), Mdia(track.timescale, track.sampleEntries) }));
    }

    inline Bytes Moov(const Track& track = {}) { return Box("moov", Trak(track)); }

    inline Bytes Mdat(std::size_t payloadSize, uint8_t fill = 0x5A) { return Box("mdat", Bytes(payloadSize, fill)); }
}
