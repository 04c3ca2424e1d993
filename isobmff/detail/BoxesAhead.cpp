#include "BoxesAhead.h"

#include <isobmff/BinaryStream.h>

#include <algorithm>
#include <array>
#include <optional>

namespace ISOBMFF::Detail
{
    namespace
    {
        constexpr uint64_t kHeader = 8;
        constexpr uint64_t kLargeHeader = 16;
        // Headers are read a window at a time: in a file of many small boxes most of them then
        // cost no call into the stream. A few KiB, well within what a file stream reads ahead of
        // a header anyway (64 KiB).
        constexpr uint64_t kWindow = 4096;

        uint64_t BigEndian(const uint8_t* bytes, std::size_t count)
        {
            uint64_t value = 0;
            for (std::size_t i = 0; i < count; ++i)
                value = value << 8 | bytes[i];
            return value;
        }

        class Walk
        {
        public:
            Walk(BinaryStream& stream, uint64_t end, const BoxKindOf& kindOf, uint64_t limit)
                : m_stream(stream), m_end(end), m_kindOf(kindOf), m_limit(limit)
            {
            }

            // Counts the boxes held in [from, to) of the stream; false once the count passes the
            // limit.
            bool Level(uint64_t from, uint64_t to, unsigned levels, bool outermost)
            {
                for (uint64_t at = from; to - at >= kHeader;)
                {
                    const uint8_t* header = Bytes(at, std::min(to - at, kLargeHeader));
                    uint64_t size = BigEndian(header, 4);
                    uint64_t headerSize = kHeader;
                    if (size == 1)
                    {
                        if (to - at < kLargeHeader)
                            return true;
                        size = BigEndian(header + kHeader, 8);
                        headerSize = kLargeHeader;
                    }
                    // A size the loop refuses, or one that runs past the enclosing payload.
                    if (size < headerSize || size > to - at)
                        return true;
                    const std::string_view type(reinterpret_cast<const char*>(header + 4), 4);
                    const BoxKind kind = KindOf(type, outermost);
                    if (kind.held && ++m_counted > m_limit)
                        return false;
                    if (levels > 0 && kind.descends && !Level(at + headerSize, at + size, levels - 1, false))
                        return false;
                    at += size;
                }
                return true;
            }

            uint64_t Counted() const { return m_counted; }

        private:
            // The count bytes at the offset, from the window read last or from a new one.
            const uint8_t* Bytes(uint64_t at, uint64_t count)
            {
                if (at < m_windowStart || at - m_windowStart + count > m_windowSize)
                {
                    m_windowSize = std::min(kWindow, m_end - at);
                    m_stream.Seek(static_cast<int64_t>(at), BinaryStream::SeekDirection::Begin);
                    m_stream.Read(m_window.data(), m_windowSize);
                    m_windowStart = at;
                }
                return m_window.data() + (at - m_windowStart);
            }

            // A file of many boxes repeats a few types: the answer for the last one of each
            // level's kind is kept.
            BoxKind KindOf(std::string_view type, bool outermost)
            {
                Answer& last = m_last[outermost ? 1 : 0];
                if (!last.type || type != std::string_view(last.type->data(), last.type->size()))
                {
                    last.type.emplace();
                    std::copy(type.begin(), type.end(), last.type->begin());
                    last.kind = m_kindOf(type, outermost);
                }
                return last.kind;
            }

            struct Answer
            {
                std::optional<std::array<char, 4>> type;
                BoxKind kind;
            };

            BinaryStream& m_stream;
            const uint64_t m_end;
            const BoxKindOf& m_kindOf;
            const uint64_t m_limit;
            uint64_t m_counted = 0;
            std::array<uint8_t, kWindow> m_window {};
            uint64_t m_windowStart = 0;
            uint64_t m_windowSize = 0;
            std::array<Answer, 2> m_last {};
        };
    }

    uint64_t CountBoxesAhead(BinaryStream& stream, const BoxKindOf& kindOf, unsigned levels, uint64_t limit)
    {
        const uint64_t start = stream.Tell();
        const uint64_t end = start + stream.AvailableBytes();
        Walk walk(stream, end, kindOf, limit);
        walk.Level(start, end, levels, true);
        stream.Seek(static_cast<int64_t>(start), BinaryStream::SeekDirection::Begin);
        return walk.Counted();
    }
}
