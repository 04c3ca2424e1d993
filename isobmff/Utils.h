#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ISOBMFF
{
    // Text helpers of the box descriptions.
    class Utils
    {
    public:
        Utils() = delete;

        static std::string Pad(const std::string& text, std::size_t width);
        static std::string ToString(const std::vector<std::string>& list);
        static std::string ToHexString(uint8_t value);
        static std::string ToHexString(uint16_t value);
        static std::string ToHexString(uint32_t value);
        static std::string ToHexString(uint64_t value);
        // Two upper-case hexadecimal digits per byte, separated by one blank.
        static std::string ToHexString(const std::vector<uint8_t>& bytes);
    };
}
