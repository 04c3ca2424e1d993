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
            : std::runtime_error("Failed to read data at offset " + std::to_string(offset) + ": " + reason),
              m_offset(offset), m_reason(reason)
        {
        }

        // The first byte that could not be read.
        uint64_t GetOffset() const { return m_offset; }
        // The system's error text, or why the file gave fewer bytes.
        const std::string& GetReason() const { return m_reason; }

    private:
        uint64_t m_offset;
        std::string m_reason;
    };
}
