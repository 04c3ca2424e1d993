#pragma once

#include "BinaryStream.h"

#include <memory>

namespace ISOBMFF
{
    // A file on disk. Positions are absolute file offsets. A file that cannot be opened gives a
    // closed stream whose reads throw "Invalid file stream".
    // Small reads are served from a buffer of the file's next 64 KiB and seeks only move the
    // position, so a file of many small boxes costs one system call per 64 KiB, not several per
    // box. The file is trusted not to change while it is read: a byte once buffered is not read
    // again.
    class BinaryFileStream : public BinaryStream
    {
    public:
        explicit BinaryFileStream(const std::string& path);
        ~BinaryFileStream() override;
        BinaryFileStream(const BinaryFileStream&) = delete;
        BinaryFileStream& operator=(const BinaryFileStream&) = delete;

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
