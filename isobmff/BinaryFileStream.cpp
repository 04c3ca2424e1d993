#include "BinaryFileStream.h"

#include "ReadError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace ISOBMFF
{
    namespace
    {
        // The parser reads a header of 8 or 16 bytes per box and peeks and measures around it:
        // one read of this size serves the headers of many small boxes, and seeks within it
        // cost no system call.
        constexpr std::size_t kBufferSize = std::size_t { 64 } << 10;

    }

    class BinaryFileStream::IMPL
    {
    public:
        // Reads count bytes at the offset into the destination; returns how many arrived. The
        // file is only moved when it does not already stand at the offset.
        std::size_t ReadFile(uint64_t offset, uint8_t* destination, std::size_t count)
        {
            if (offset != filePosition)
            {
                file.clear();
                file.seekg(static_cast<std::streamoff>(offset), std::ios::beg);
            }
            // The stream keeps the system's error in errno, and only there.
            errno = 0;
            file.read(reinterpret_cast<char*>(destination), static_cast<std::streamsize>(count));
            const auto arrived = static_cast<std::size_t>(file.gcount());
            filePosition = offset + arrived;
            if (arrived != count)
            {
                // End of file or a failure: the next read seeks afresh.
                lastFailure = errno != 0 ? std::strerror(errno) : "the file ended before its measured size";
                file.clear();
                filePosition = unknownPosition;
            }
            return arrived;
        }

        // Called when fewer bytes arrived than the measured size promised at the offset.
        [[noreturn]] void ThrowReadError(uint64_t offset) const { throw ReadError(offset, lastFailure); }

        // Whether the buffer holds the count bytes at the position.
        bool Buffers(std::size_t count) const
        {
            return position >= bufferStart && position - bufferStart <= buffered
                && count <= buffered - (position - bufferStart);
        }

        static constexpr uint64_t unknownPosition = ~uint64_t { 0 };

        std::ifstream file;
        std::string path;
        uint64_t size = 0;
        uint64_t position = 0;
        // The file's bytes from bufferStart on, buffered of them.
        std::unique_ptr<uint8_t[]> buffer;
        uint64_t bufferStart = 0;
        std::size_t buffered = 0;
        uint64_t filePosition = 0; // where the next read of the file starts
        std::string lastFailure;   // why the last short read stopped
    };

    BinaryFileStream::BinaryFileStream(const std::string& path) : m_impl(std::make_unique<IMPL>())
    {
        m_impl->path = path;
        m_impl->file.open(path, std::ios::in | std::ios::binary);
        if (!m_impl->file.is_open())
            return;
        m_impl->file.seekg(0, std::ios::end);
        const std::streamoff size = m_impl->file.tellg();
        if (size < 0)
            throw std::runtime_error("Bad numeric cast");
        m_impl->size = static_cast<uint64_t>(size);
        m_impl->file.seekg(0, std::ios::beg);
        m_impl->buffer = std::make_unique_for_overwrite<uint8_t[]>(kBufferSize);
    }

    BinaryFileStream::~BinaryFileStream() = default;

    void BinaryFileStream::Read(uint8_t* buffer, size_t count)
    {
        if (!m_impl->file.is_open())
            throw std::runtime_error("Invalid file stream");
        CheckReadable(count, m_impl->position, m_impl->size);
        if (count == 0)
            return;

        if (!m_impl->Buffers(count))
        {
            if (count >= kBufferSize)
            {
                // A large payload goes straight to its destination; the buffer stays as it is.
                // The file may have shrunk since its size was measured: a short read is a failed
                // read, and the position stays where it was.
                const std::size_t arrived = m_impl->ReadFile(m_impl->position, buffer, count);
                if (arrived != count)
                    m_impl->ThrowReadError(m_impl->position + arrived);
                m_impl->position += count;
                return;
            }
            const auto wanted =
                static_cast<std::size_t>(std::min<uint64_t>(kBufferSize, m_impl->size - m_impl->position));
            m_impl->bufferStart = m_impl->position;
            m_impl->buffered = m_impl->ReadFile(m_impl->position, m_impl->buffer.get(), wanted);
            if (m_impl->buffered < count)
                m_impl->ThrowReadError(m_impl->position + m_impl->buffered);
        }
        std::memcpy(buffer, m_impl->buffer.get() + (m_impl->position - m_impl->bufferStart), count);
        m_impl->position += count;
    }

    uint64_t BinaryFileStream::Tell() const
    {
        if (!m_impl->file.is_open())
            throw std::runtime_error("Invalid file stream");
        return m_impl->position;
    }

    uint64_t BinaryFileStream::FileOffset() const { return 0; }

    void BinaryFileStream::Seek(int64_t offset, SeekDirection direction)
    {
        // Only the position moves: the next read that the buffer cannot serve goes to the file.
        m_impl->position = SeekTarget(offset, direction, m_impl->position, m_impl->size);
    }
}
