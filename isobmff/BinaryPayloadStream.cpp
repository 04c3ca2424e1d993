#include "BinaryPayloadStream.h"

#include <typeinfo>

namespace ISOBMFF
{
    class BinaryPayloadStream::IMPL
    {
    public:
        // The stream that the bytes are read from: never a window itself.
        BinaryStream* source = nullptr;
        // Where the window starts in the source, and its length.
        uint64_t start = 0;
        uint64_t size = 0;
        uint64_t position = 0;
        uint64_t fileOffset = 0;
    };

    BinaryPayloadStream::BinaryPayloadStream(BinaryStream& holder, uint64_t length) : m_impl(std::make_unique<IMPL>())
    {
        const uint64_t at = holder.Tell();
        CheckReadable(length, 0, holder.AvailableBytes());
        // A window in a window reads from the same source: one step per read at any depth. Asked
        // of the type alone, which costs a tenth of a cast, once for every box of the file.
        const auto* outer =
            typeid(holder) == typeid(BinaryPayloadStream) ? static_cast<const BinaryPayloadStream*>(&holder) : nullptr;
        m_impl->source = outer ? outer->m_impl->source : &holder;
        m_impl->start = outer ? outer->m_impl->start + at : at;
        m_impl->size = length;
        m_impl->fileOffset = holder.FileOffset() + at;
    }

    BinaryPayloadStream::~BinaryPayloadStream() = default;

    void BinaryPayloadStream::Read(uint8_t* buffer, size_t count)
    {
        CheckReadable(count, m_impl->position, m_impl->size);
        if (count == 0)
            return;
        m_impl->source->Seek(static_cast<int64_t>(m_impl->start + m_impl->position), SeekDirection::Begin);
        m_impl->source->Read(buffer, count);
        m_impl->position += count;
    }

    uint64_t BinaryPayloadStream::Tell() const { return m_impl->position; }

    uint64_t BinaryPayloadStream::FileOffset() const { return m_impl->fileOffset; }

    void BinaryPayloadStream::Seek(int64_t offset, SeekDirection direction)
    {
        m_impl->position = SeekTarget(offset, direction, m_impl->position, m_impl->size);
    }
}
