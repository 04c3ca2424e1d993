#include "BinaryDataStream.h"

#include <cstring>

namespace ISOBMFF
{
    class BinaryDataStream::IMPL
    {
    public:
        std::vector<uint8_t> bytes;
        uint64_t position = 0;
        uint64_t fileOffset = 0;
    };

    BinaryDataStream::BinaryDataStream() = default;

    BinaryDataStream::BinaryDataStream(const std::vector<uint8_t>& bytes, uint64_t fileOffset)
    {
        impl->bytes = bytes;
        impl->fileOffset = fileOffset;
    }

    BinaryDataStream::BinaryDataStream(std::vector<uint8_t>&& bytes, uint64_t fileOffset)
    {
        impl->bytes = std::move(bytes);
        impl->fileOffset = fileOffset;
    }

    ISOBMFF_DEFINE_VALUE_SEMANTICS_ROOT(BinaryDataStream)

    void BinaryDataStream::Read(uint8_t* buffer, size_t count)
    {
        CheckReadable(count, impl->position, impl->bytes.size());
        if (count > 0)
            std::memcpy(buffer, impl->bytes.data() + impl->position, count);
        impl->position += count;
    }

    uint64_t BinaryDataStream::Tell() const { return impl->position; }

    uint64_t BinaryDataStream::FileOffset() const { return impl->fileOffset; }

    void BinaryDataStream::Seek(int64_t offset, SeekDirection direction)
    {
        impl->position = SeekTarget(offset, direction, impl->position, impl->bytes.size());
    }
}
