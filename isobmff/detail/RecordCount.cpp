#include "RecordCount.h"

#include <isobmff/BinaryStream.h>

#include <stdexcept>

namespace ISOBMFF::Detail
{
    void CheckRecordCount(BinaryStream& stream, uint64_t count, uint64_t recordSize)
    {
        // Dividing avoids the overflow a product could have: with 10 bytes left, two 4-byte
        // records pass and three throw.
        if (recordSize != 0 && count > stream.AvailableBytes() / recordSize)
            throw std::runtime_error("Invalid read - Not enough data available");
    }
}
