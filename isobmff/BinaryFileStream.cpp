#include "BinaryFileStream.h"

#include <fstream>
#include <stdexcept>

namespace ISOBMFF
{
    class BinaryFileStream::IMPL
    {
    public:
        std::ifstream file;
        std::string path;
        uint64_t size = 0;
        uint64_t position = 0;
    };

    BinaryFileStream::BinaryFileStream(const std::string& path) : impl(std::make_unique<IMPL>())
    {
        impl->path = path;
        impl->file.open(path, std::ios::in | std::ios::binary);
        if (!impl->file.is_open())
            return;
        impl->file.seekg(0, std::ios::end);
        const std::streamoff size = impl->file.tellg();
        if (size < 0)
            throw std::runtime_error("Bad numeric cast");
        impl->size = static_cast<uint64_t>(size);
        impl->file.seekg(0, std::ios::beg);
    }

    BinaryFileStream::~BinaryFileStream() = default;

    void BinaryFileStream::Read(uint8_t* buffer, size_t count)
    {
        if (!impl->file.is_open())
            throw std::runtime_error("Invalid file stream");
        CheckReadable(count, impl->position, impl->size);
        impl->file.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(count));
        // The file may have shrunk since its size was measured: a short read is a failed read,
        // and the position stays where it was.
        if (static_cast<size_t>(impl->file.gcount()) != count)
        {
            impl->file.clear();
            impl->file.seekg(static_cast<std::streamoff>(impl->position), std::ios::beg);
            throw std::runtime_error("Invalid read - Not enough data available");
        }
        impl->position += count;
    }

    uint64_t BinaryFileStream::Tell() const
    {
        if (!impl->file.is_open())
            throw std::runtime_error("Invalid file stream");
        return impl->position;
    }

    uint64_t BinaryFileStream::FileOffset() const { return 0; }

    void BinaryFileStream::Seek(int64_t offset, SeekDirection direction)
    {
        impl->position = SeekTarget(offset, direction, impl->position, impl->size);
        impl->file.clear();
        impl->file.seekg(static_cast<std::streamoff>(impl->position), std::ios::beg);
    }
}
