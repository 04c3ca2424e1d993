#include "ContainerBox.h"

#include "BinaryPayloadStream.h"
#include "Parser.h"
#include "detail/DemuxerNesting.h"
#include "detail/DisplayableList.h"

#include <stdexcept>

namespace ISOBMFF
{
    class ContainerBox::IMPL
    {
    public:
        std::vector<std::shared_ptr<Box>> boxes;
        uint64_t boxSize = 0;
    };

    namespace
    {
        // Length of the payload that follows a header whose size and type were just read.
        uint64_t PayloadLength(uint32_t size, BinaryStream& stream)
        {
            if (size == 1)
            {
                const uint64_t largeSize = stream.ReadBigEndianUInt64();
                if (largeSize < 16)
                    throw std::runtime_error("Bad numeric cast");
                return largeSize - 16;
            }
            // Size 0 ("to the end of the file") is not supported either.
            if (size < 8)
                throw std::runtime_error("Bad numeric cast");
            return uint64_t { size } - 8;
        }

        // Passes the payload of a box that the tree does not keep. A payload that media demuxers
        // read as boxes is walked as they would read it, since the file goes to one of them next.
        void PassPayload(Parser& parser, const std::string& type, BinaryStream& stream, uint64_t length)
        {
            if (!Detail::DemuxerMayReadBoxesIn(type))
            {
                stream.Seek(static_cast<int64_t>(length));
                return;
            }
            const Parser::MemoryScope held(parser, length, Parser::Holding::PayloadOnly);
            Detail::CheckDemuxerNesting(parser, type, stream.Read(static_cast<size_t>(length)));
        }
    }

    ContainerBox::ContainerBox(const std::string& type) : Box(type) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(ContainerBox, Box)

    void ContainerBox::WriteDescription(std::ostream& os, std::size_t indentLevel) const
    {
        Box::WriteDescription(os, indentLevel);
        WriteBoxes(os, indentLevel);
    }

    void ContainerBox::ReadData(Parser& parser, BinaryStream& stream)
    {
        const Parser::NestingScope nesting(parser);
        m_impl->boxes.clear();
        parser.CheckBoxesToHold(stream);

        while (stream.HasBytesAvailable())
        {
            parser.ThrowIfStopRequested();
            const uint32_t size = stream.ReadBigEndianUInt32();
            const std::string type = stream.ReadFourCC();
            const uint64_t length = PayloadLength(size, stream);

            const uint64_t payloadOffset = stream.FileOffset() + stream.Tell();
            const bool skipPayload = type == "mdat" && parser.HasOption(Parser::SkipMdatPayload);
            // Compared unsigned before the read or the seek, so a crafted 64-bit size can never
            // become a backward seek.
            if (length > stream.AvailableBytes())
                throw std::runtime_error(skipPayload ? "Invalid seek offset"
                                                     : "Invalid read - Not enough data available");
            if (!parser.FrameBox(type))
            {
                if (skipPayload)
                    stream.Seek(static_cast<int64_t>(length));
                else
                    PassPayload(parser, type, stream, length);
                continue;
            }
            const Parser::MemoryScope held(parser, skipPayload ? 0 : length);
            const std::shared_ptr<Box> box = parser.CreateBox(type, payloadOffset - 8);
            const uint64_t payloadEnd = stream.Tell() + length;
            if (box && !skipPayload)
            {
                BinaryPayloadStream payload(stream, length);
                box->ReadData(parser, payload);
            }
            // The box's reads moved the stream; its next sibling starts right after its declared
            // size, whatever the box read of its payload.
            stream.Seek(static_cast<int64_t>(payloadEnd), BinaryStream::SeekDirection::Begin);

            if (box)
                AddBox(box);
        }

        m_impl->boxSize = stream.Tell();
    }

    void ContainerBox::AddBox(std::shared_ptr<Box> box) { Detail::AppendRecord(m_impl->boxes, std::move(box)); }

    std::vector<std::shared_ptr<Box>> ContainerBox::GetBoxes() const { return m_impl->boxes; }

    const std::vector<std::shared_ptr<Box>>* ContainerBox::KeptBoxes() const { return &m_impl->boxes; }

    uint64_t ContainerBox::GetBoxSize() const { return m_impl->boxSize; }
}
