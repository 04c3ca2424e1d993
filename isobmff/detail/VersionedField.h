#pragma once

#include <isobmff/BinaryStream.h>

#include <cstdint>

namespace ISOBMFF::Detail
{
    // Times and durations of the movie, track and media headers: 64 bits in version 1, 32 bits
    // in every other version.
    inline uint64_t ReadVersionedUInt(BinaryStream& stream, uint8_t version)
    {
        return version == 1 ? stream.ReadBigEndianUInt64() : stream.ReadBigEndianUInt32();
    }
}
