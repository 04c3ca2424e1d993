#pragma once

#include "BinaryStream.h"
#include "ImplPointer.h"

namespace ISOBMFF
{
    // An in-memory copy of a byte range that knows the absolute file offset of its first byte.
    class BinaryDataStream : public BinaryStream
    {
    public:
        BinaryDataStream();
        BinaryDataStream(const std::vector<uint8_t>& bytes, uint64_t fileOffset);
        // Takes over the bytes, for a caller that made them for the stream alone.
        BinaryDataStream(std::vector<uint8_t>&& bytes, uint64_t fileOffset);

        using BinaryStream::Read;
        using BinaryStream::Seek;
        void Read(uint8_t* buffer, size_t count) override;
        uint64_t Tell() const override;
        uint64_t FileOffset() const override;
        void Seek(int64_t offset, SeekDirection direction) override;

        ISOBMFF_VALUE_SEMANTICS(BinaryDataStream)
    };
}
