/*
 * Serves reads and seeks from a byte vector held in memory. Read and Seek share one position, and
 * both check it against the vector's size through the base class's helpers before they change it.
 */
#include "BinaryDataStream.h"

#include <cstring>

namespace ISOBMFF
{
    class BinaryDataStream::IMPL
    {
    public:
        std::vector<uint8_t> bytes;
        // Index into bytes, not a file offset; it stays between 0 and bytes.size().
        uint64_t position = 0;
        uint64_t fileOffset = 0;
    };

    BinaryDataStream::BinaryDataStream() = default;

    BinaryDataStream::BinaryDataStream(const std::vector<uint8_t>& bytes, uint64_t fileOffset)
    {
        m_impl->bytes = bytes;
        m_impl->fileOffset = fileOffset;
    }

    BinaryDataStream::BinaryDataStream(std::vector<uint8_t>&& bytes, uint64_t fileOffset)
    {
        m_impl->bytes = std::move(bytes);
        m_impl->fileOffset = fileOffset;
    }

    ISOBMFF_DEFINE_VALUE_SEMANTICS_ROOT(BinaryDataStream)

    void BinaryDataStream::Read(uint8_t* buffer, size_t count)
    {
        CheckReadable(count, m_impl->position, m_impl->bytes.size());
        // An empty vector's data() may be null, which memcpy must not be given even for zero
        // bytes.
        if (count > 0)
            std::memcpy(buffer, m_impl->bytes.data() + m_impl->position, count);
        m_impl->position += count;
    }

    uint64_t BinaryDataStream::Tell() const { return m_impl->position; }

    uint64_t BinaryDataStream::FileOffset() const { return m_impl->fileOffset; }

    void BinaryDataStream::Seek(int64_t offset, SeekDirection direction)
    {
        m_impl->position = SeekTarget(offset, direction, m_impl->position, m_impl->bytes.size());
    }
}
