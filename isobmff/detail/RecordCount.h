#pragma once

#include <cstdint>

namespace ISOBMFF
{
    class BinaryStream;
}

namespace ISOBMFF::Detail
{
    // Counts read from a file are untrusted. Before reading count records of at least
    // recordSize bytes each, make sure the rest of the payload can hold them, so that a few
    // bytes can never make the reader loop or allocate for millions of records. Records of zero
    // bytes always fit: the caller bounds their number.
    // Throws "Invalid read - Not enough data available", as the reads themselves would.
    void CheckRecordCount(BinaryStream& stream, uint64_t count, uint64_t recordSize);
}
