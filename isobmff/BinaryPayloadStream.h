#pragma once

#include "BinaryStream.h"

#include <memory>

namespace ISOBMFF
{
    // The payload of one box, read in place from the stream that holds the box: a window of the
    // bytes that follow that stream's position, which knows the absolute file offset of its first
    // byte. The box loop hands every payload over in one of these, so that a box can never read
    // past its own payload, and a container's children are framed from the file's bytes instead
    // of from a copy of its payload made at each level (30 levels around a 64 MiB box copied
    // 2 GB). Reads go straight to the stream beneath the outermost window, whatever the depth;
    // they move its position, so the window's owner places it again after the box has read.
    class BinaryPayloadStream final : public BinaryStream
    {
    public:
        // The length bytes from the holder's position on; throws "Invalid read - Not enough data
        // available" when the holder has fewer left. The holder must outlive the window.
        BinaryPayloadStream(BinaryStream& holder, uint64_t length);
        ~BinaryPayloadStream() override;
        BinaryPayloadStream(const BinaryPayloadStream&) = delete;
        BinaryPayloadStream& operator=(const BinaryPayloadStream&) = delete;

        using BinaryStream::Read;
        using BinaryStream::Seek;
        void Read(uint8_t* buffer, size_t count) override;
        uint64_t Tell() const override;
        uint64_t FileOffset() const override;
        void Seek(int64_t offset, SeekDirection direction) override;

    private:
        class IMPL;
        std::unique_ptr<IMPL> m_impl;
    };
}
