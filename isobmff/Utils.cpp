/*
 * Builds the text pieces used in descriptions: padded columns, comma-separated lists and
 * upper-case hexadecimal. The integer overloads share one formatter and differ only in digit
 * count.
 */
#include "Utils.h"

#include <cstdio>

namespace ISOBMFF
{
    namespace
    {
        std::string Hex(uint64_t value, int digits)
        {
            // Room for "0x", the 16 digits of a 64-bit value and the terminating zero.
            char text[19];
            std::snprintf(text, sizeof text, "0x%0*llX", digits, static_cast<unsigned long long>(value));
            return text;
        }
    }

    std::string Utils::Pad(const std::string& text, std::size_t width)
    {
        // Text that already fills the width is returned whole, never cut.
        return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
    }

    std::string Utils::ToString(const std::vector<std::string>& list)
    {
        std::string joined;
        for (std::size_t i = 0; i < list.size(); ++i)
            joined += (i == 0 ? "" : ", ") + list[i];
        return joined;
    }

    // Two digits per byte of the type, zero-padded: 10 gives "0x0A" here and "0x000A" for 16 bits.
    std::string Utils::ToHexString(uint8_t value) { return Hex(value, 2); }
    std::string Utils::ToHexString(uint16_t value) { return Hex(value, 4); }
    std::string Utils::ToHexString(uint32_t value) { return Hex(value, 8); }
    std::string Utils::ToHexString(uint64_t value) { return Hex(value, 16); }

    std::string Utils::ToHexString(const std::vector<uint8_t>& bytes)
    {
        static const char digits[] = "0123456789ABCDEF";
        std::string text;
        // Two digits and a blank per byte, one character more than needed since the first byte has
        // no blank.
        text.reserve(bytes.size() * 3);
        for (uint8_t byte : bytes)
        {
            if (!text.empty())
                text += ' ';
            text += digits[byte >> 4];
            text += digits[byte & 0x0F];
        }
        return text;
    }
}
