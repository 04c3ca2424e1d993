#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace ISOBMFF
{
    // The file held fewer bytes than its size promised, or the system failed the read: unlike a
    // malformed box, it says nothing about the file's content. `what()` gives the offset and the
    // system's error text.
    class ReadError : public std::runtime_error
    {
    public:
        ReadError(uint64_t offset, const std::string& reason)
            : std::runtime_error("Failed to read data at offset " + std::to_string(offset) + ": " + reason)
        {
        }
    };
}
