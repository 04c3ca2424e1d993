/*
 * Builds the bytes of a video export in memory, box by box. Containers are made by concatenating
 * finished children and wrapping them: Trak() joins Tkhd() and Mdia(), and Moov() wraps the
 * result. Nothing is shared between calls, so a caller puts a file together by concatenating
 * top-level boxes in the order it wants. The movie boxes carry only a few children, with no sample
 * tables beyond the sample descriptions.
 */
#pragma once

// Builders of the boxes of a (signed) video export, on top of BoxBytes.

#include <BoxBytes.h>

#include <array>
#include <utility>
#include <vector>

namespace ExportBytes
{
    using namespace BoxBytes;

    inline Bytes Ftyp() { return Box("ftyp", Cat({ Text("isom"), U32(512), Text("isom"), Text("avc1") })); }

    // Version-0 track header; width and height in 16.16 fixed point.
    inline Bytes Tkhd(uint32_t width, uint32_t height)
    {
        // The identity matrix: 0x10000 is 1.0 in 16.16 fixed point, and the last entry, in 2.30,
        // has 1.0 as 0x40000000.
        const Bytes matrix = Cat({ U32(0x10000), U32(0), U32(0), U32(0), U32(0x10000), U32(0), U32(0), U32(0), U32(0x40000000) });
        return FullBox("tkhd", 0, 3, Cat({ U32(0), U32(0), U32(1), U32(0), U32(0), Zeros(8), U16(0), U16(0), U16(0), U16(0), matrix, U32(width), U32(height) }));
    }

    inline Bytes Mdhd(uint32_t timescale)
    {
        return FullBox("mdhd", 0, 0, Cat({ U32(0), U32(0), U32(timescale), U32(0), U16(0x55C4), U16(0) }));
    }

    // Each entry is a box holding just 8 zero bytes, without codec fields. The count comes from
    // the list, so an empty list writes 0.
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
        // Already in 16.16: a caller with other sizes has to shift them too, as Tkhd() writes the
        // value unchanged.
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

    // Producer reference time; the 64-bit media time follows version and flags, track ID and
    // the NTP timestamp whatever the version.
    inline Bytes Prft(uint32_t ntpSeconds, uint32_t ntpFraction, uint64_t mediaTime, uint8_t version = 1)
    {
        // Track ID 1 is the one Tkhd() writes, which ties the reference time to that track.
        return FullBox("prft", version, 0, Cat({ U32(1), U32(ntpSeconds), U32(ntpFraction), U64(mediaTime) }));
    }

    // NTP seconds of a Unix time in whole seconds.
    inline uint32_t NtpSeconds(uint64_t unixSeconds) { return static_cast<uint32_t>(unixSeconds + 2208988800u); }

    using ExtendedType = std::array<uint8_t, 16>;
    inline constexpr ExtendedType kTimeZoneType { 0xB4, 0xCE, 0xF2, 0xC6, 0x78, 0x44, 0xE5, 0xFE,
                                                  0xA5, 0x55, 0x3E, 0x8C, 0xAC, 0xAA, 0x4C, 0x89 };

    inline Bytes Uuid(const ExtendedType& type, const Bytes& data)
    {
        return Box("uuid", Cat({ Bytes(type.begin(), type.end()), data }));
    }

    // Time-zone table: (UTC start in ms, offset from UTC in ms) pairs.
    inline Bytes TimeZones(const std::vector<std::pair<uint64_t, int64_t>>& entries)
    {
        Bytes data;
        // The cast keeps the bit pattern of a negative offset: -3600000, one hour behind UTC, is
        // written as 0xFFFFFFFFFFC91180.
        for (const auto& [start, offset] : entries)
            data = Cat({ data, U64(start), U64(static_cast<uint64_t>(offset)) });
        return Uuid(kTimeZoneType, data);
    }

    struct Camera
    {
        uint32_t number = 1;
        std::string name = "Front door";
    };

    inline Bytes Suep(const std::string& deviceText, const std::string& unitMac = "00:11:22:33:44:55",
                      const std::vector<Camera>& cameras = { Camera {} })
    {
        Bytes entries;
        for (const auto& camera : cameras)
            entries = Cat({ entries, U32(camera.number), CString(camera.name), CString("a1"), CString("a2"), CString("a3") });
        // The strings vary in length, so the fields after the first one have no fixed offset and
        // can only be found by reading in order.
        return Box("suep", Cat({ U32(0), CString(deviceText), CString("aux1"), CString(unitMac), U64(42), CString("aux2"),
                                 U32(static_cast<uint32_t>(cameras.size())), entries }));
    }

    inline Bytes Mdat(std::size_t payloadSize, uint8_t fill = 0x5A) { return Box("mdat", Bytes(payloadSize, fill)); }
}
