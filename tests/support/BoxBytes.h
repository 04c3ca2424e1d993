#pragma once

// Builders of raw ISO-BMFF bytes for tests and fixtures: big-endian fields and framed boxes.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace BoxBytes
{
    using Bytes = std::vector<uint8_t>;

    inline Bytes BigEndian(uint64_t value, int width)
    {
        Bytes bytes(static_cast<std::size_t>(width));
        for (int i = width - 1; i >= 0; --i, value >>= 8)
            bytes[static_cast<std::size_t>(i)] = static_cast<uint8_t>(value & 0xFF);
        return bytes;
    }

    inline Bytes U8(uint8_t value) { return { value }; }
    inline Bytes U16(uint16_t value) { return BigEndian(value, 2); }
    inline Bytes U24(uint32_t value) { return BigEndian(value, 3); }
    inline Bytes U32(uint32_t value) { return BigEndian(value, 4); }
    inline Bytes U64(uint64_t value) { return BigEndian(value, 8); }
    inline Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }
    inline Bytes CString(const std::string& text)
    {
        Bytes bytes = Text(text);
        bytes.push_back(0);
        return bytes;
    }
    inline Bytes Zeros(std::size_t count) { return Bytes(count, 0); }

    inline void Append(Bytes& bytes, const Bytes& more) { bytes.insert(bytes.end(), more.begin(), more.end()); }

    inline Bytes Cat(std::initializer_list<Bytes> parts)
    {
        Bytes all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }

    // A box with a 32-bit size.
    inline Bytes Box(const std::string& type, const Bytes& payload = {})
    {
        return Cat({ U32(static_cast<uint32_t>(payload.size() + 8)), Text(type), payload });
    }

    // A box with size 1 and a 64-bit largesize.
    inline Bytes LargeBox(const std::string& type, const Bytes& payload = {})
    {
        return Cat({ U32(1), Text(type), U64(payload.size() + 16), payload });
    }

    inline Bytes FullBox(const std::string& type, uint8_t version, uint32_t flags, const Bytes& payload = {})
    {
        return Box(type, Cat({ U32((uint32_t { version } << 24) | (flags & 0xFFFFFF)), payload }));
    }

    // count boxes of the type, each holding the fields and then the next one; the innermost
    // holds inner. Written in one pass, so that chains of a hundred thousand levels stay cheap.
    inline Bytes Nested(const std::string& type, const Bytes& fields, std::size_t count, const Bytes& inner = {})
    {
        Bytes all;
        all.reserve(count * (8 + fields.size()) + inner.size());
        for (std::size_t level = 0; level < count; ++level)
        {
            const Bytes header = Cat({ U32(static_cast<uint32_t>((count - level) * (8 + fields.size()) + inner.size())),
                                       Text(type), fields });
            all.insert(all.end(), header.begin(), header.end());
        }
        all.insert(all.end(), inner.begin(), inner.end());
        return all;
    }

    // A header that declares any size, for framing faults.
    inline Bytes Header(uint32_t size, const std::string& type) { return Cat({ U32(size), Text(type) }); }
}
