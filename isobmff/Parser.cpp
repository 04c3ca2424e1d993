#include "Parser.h"

#include "BinaryDataStream.h"
#include "BinaryFileStream.h"
#include "CDSC.h"
#include "COLR.h"
#include "ContainerBox.h"
#include "DIMG.h"
#include "DREF.h"
#include "FRMA.h"
#include "FTYP.h"
#include "File.h"
#include "HDLR.h"
#include "HVCC.h"
#include "IINF.h"
#include "ILOC.h"
#include "INFE.h"
#include "IPCO.h"
#include "IPMA.h"
#include "IREF.h"
#include "IROT.h"
#include "ISPE.h"
#include "MDHD.h"
#include "META.h"
#include "MVHD.h"
#include "PITM.h"
#include "PIXI.h"
#include "ReadError.h"
#include "SCHM.h"
#include "STSD.h"
#include "STSS.h"
#include "STTS.h"
#include "THMB.h"
#include "TKHD.h"
#include "URL.h"
#include "URN.h"
#include "detail/BoxesAhead.h"
#include "detail/ChildBoxes.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ISOBMFF
{
    class Parser::IMPL
    {
    public:
        std::shared_ptr<File> file;
        std::map<std::string, BoxFactory, std::less<>> registry;
        // The types the registry makes as plain containers, whose payloads the box loop frames.
        std::set<std::string, std::less<>> containerTypes;
        StringType stringType = StringType::NULLTerminated;
        uint64_t options = 0;
        std::map<std::string, void*> info;
        StopRequest stopRequest;
        unsigned nestingDepth = 0;
        uint64_t bytesHeld = 0;
        // Boxes framed, and of them those the tree keeps.
        uint64_t boxCount = 0;
        uint64_t boxesHeld = 0;
        // The top-level box being read, whether the tree keeps it, and the boxes framed inside it
        // so far. A top level of millions of boxes repeats a few types: the answer for the type
        // is kept until another one comes.
        std::string topLevelType;
        bool topLevelKept = false;
        uint64_t boxesInTopLevelBox = 0;
        uint64_t itemLocationRecords = 0;
    };

    namespace
    {
        bool IsAcceptedFirstBox(const std::string& type)
        {
            static const char* const accepted[] = { "wide", "free", "sinf", "skip", "ftyp", "mdat", "pnot", "moov" };
            for (const char* name : accepted)
                if (type == name)
                    return true;
            return false;
        }

        [[noreturn]] void ThrowTooManyBoxes(uint64_t boxes)
        {
            throw std::runtime_error("Too many boxes to hold in memory: " + std::to_string(boxes) + " boxes");
        }

        // The box loop of the file itself runs one level deep.
        constexpr unsigned kTopLevel = 1;
    }

    Parser::NestingScope::NestingScope(Parser& parser) : m_parser(parser)
    {
        if (parser.m_impl->nestingDepth >= MaxNestingDepth)
            throw std::runtime_error("Boxes nested too deeply");
        ++parser.m_impl->nestingDepth;
    }

    Parser::NestingScope::~NestingScope() { --m_parser.m_impl->nestingDepth; }

    Parser::MemoryScope::MemoryScope(Parser& parser, uint64_t payloadBytes, Holding holding)
        : m_parser(parser), m_releasedBytes(holding == Holding::PayloadOnly ? payloadBytes : 0)
    {
        const bool box = holding == Holding::Box;
        const uint64_t footprint = box ? BoxFootprint : 0;
        // A nested box's payload is read in place, inside its top-level box's, which is counted.
        const uint64_t held = box && parser.m_impl->nestingDepth > kTopLevel ? 0 : payloadBytes;
        // Compared as a difference so that a crafted 64-bit size cannot wrap the sum.
        const uint64_t room = MaxBytesInMemory - parser.m_impl->bytesHeld;
        if (room < footprint || held > room - footprint)
        {
            // Whoever reads the failure learns whether the boxes' number or their payloads took
            // the memory: a genuine export of millions of fragments is refused for the first.
            const uint64_t boxes = parser.m_impl->boxesHeld;
            if (boxes * BoxFootprint > MaxBytesInMemory / 2)
                ThrowTooManyBoxes(boxes);
            throw std::runtime_error("Boxes too large to hold in memory");
        }
        parser.m_impl->bytesHeld += footprint + held;
        if (box)
            ++parser.m_impl->boxesHeld;
    }

    Parser::MemoryScope::~MemoryScope() { m_parser.m_impl->bytesHeld -= m_releasedBytes; }

    void Parser::CheckBoxesToHold(BinaryStream& stream)
    {
        const uint64_t fit = (MaxBytesInMemory - m_impl->bytesHeld) / BoxFootprint;
        const bool topLevel = m_impl->nestingDepth == kTopLevel;
        // Inside a top-level box, the boxes it may still hold: a box of millions is refused after
        // a walk over the first few thousand headers, before any of them is made.
        const uint64_t room = topLevel ? fit : MaxBoxesInBox - std::min(m_impl->boxesInTopLevelBox, MaxBoxesInBox);
        const uint64_t limit = std::min(fit, room);
        // Every box, at any depth, takes the 8 bytes of its header at least: a stream too short to
        // frame more boxes than that needs no count.
        if (stream.AvailableBytes() / 8 <= limit)
            return;
        const auto kindOf = [this, topLevel](std::string_view type, bool outermost) {
            return Detail::BoxKind {
                .held = !(topLevel && outermost && HasOption(SkipPlainTopLevelBoxes)) || MakesObject(type),
                .descends = m_impl->containerTypes.contains(type) && !(type == "mdat" && HasOption(SkipMdatPayload)),
            };
        };
        // Boxes nested past the limit are never made: the parse fails there.
        const uint64_t counted = Detail::CountBoxesAhead(stream, kindOf, MaxNestingDepth - m_impl->nestingDepth, limit);
        if (counted > room && !topLevel)
            ThrowTooManyInBox();
        if (counted > fit)
            ThrowTooManyBoxes(m_impl->boxesHeld + counted);
    }

    bool Parser::FrameBox(const std::string& type)
    {
        if (type == "cmov")
            throw std::runtime_error(CompressedMovieRefusal);
        ++m_impl->boxCount;
        if (m_impl->nestingDepth > kTopLevel)
        {
            CountDemuxerBox();
            return true;
        }
        if (type != m_impl->topLevelType)
        {
            m_impl->topLevelType = type;
            m_impl->topLevelKept = !HasOption(SkipPlainTopLevelBoxes) || MakesObject(type);
        }
        m_impl->boxesInTopLevelBox = 0;
        return m_impl->topLevelKept;
    }

    void Parser::CountDemuxerBox()
    {
        if (++m_impl->boxesInTopLevelBox > MaxBoxesInBox)
            ThrowTooManyInBox();
    }

    void Parser::ThrowTooManyInBox() const
    {
        throw std::runtime_error("Too many boxes in one box: " + m_impl->topLevelType + " holds more than "
                                 + std::to_string(MaxBoxesInBox));
    }

    bool Parser::MakesObject(std::string_view type) const
    {
        const auto entry = m_impl->registry.find(type);
        return entry != m_impl->registry.end() && entry->second;
    }

    Parser::Parser() { RegisterDefaultBoxes(); }

    Parser::Parser(const std::string& path) : Parser() { Parse(path); }

    Parser::Parser(const std::vector<uint8_t>& bytes) : Parser() { Parse(bytes); }

    Parser::Parser(BinaryStream& stream) : Parser() { Parse(stream); }

    Parser::Parser(const Parser& other) : m_impl(other.m_impl)
    {
        m_impl->nestingDepth = 0;
        m_impl->bytesHeld = 0;
        RegisterDefaultBoxes();
    }

    Parser::Parser(Parser&& other) noexcept = default;

    Parser::~Parser() = default;

    Parser& Parser::operator=(Parser other)
    {
        swap(*this, other);
        return *this;
    }

    void swap(Parser& a, Parser& b) noexcept { swap(a.m_impl, b.m_impl); }

    void Parser::RegisterDefaultBoxes()
    {
        for (const char* type : { "moov", "trak", "edts", "mdia", "minf", "stbl", "mvex", "moof", "traf", "mfra",
                                  "meco", "mere", "dinf", "sinf", "iprp", "fiin", "paen", "strk", "tapt", "schi" })
            RegisterContainerBox(type);

        RegisterBox<FTYP>();
        RegisterBox<MVHD>();
        RegisterBox<TKHD>();
        RegisterBox<META>();
        RegisterBox<HDLR>();
        RegisterBox<MDHD>();
        RegisterBox<PITM>();
        RegisterBox<IINF>();
        RegisterBox<DREF>();
        RegisterBox<URL>();
        RegisterBox<URN>();
        RegisterBox<ILOC>();
        RegisterBox<IREF>();
        RegisterBox<INFE>();
        RegisterBox<IROT>();
        RegisterBox<HVCC>();
        RegisterBox<DIMG>();
        RegisterBox<THMB>();
        RegisterBox<CDSC>();
        RegisterBox<COLR>();
        RegisterBox<ISPE>();
        RegisterBox<IPMA>();
        RegisterBox<PIXI>();
        RegisterBox<IPCO>();
        RegisterBox<STSD>();
        RegisterBox<STSS>();
        RegisterBox<STTS>();
        RegisterBox<FRMA>();
        RegisterBox<SCHM>();
    }

    void Parser::Parse(const std::string& path)
    {
        BinaryFileStream stream(path);
        Parse(stream);
    }

    void Parser::Parse(const std::vector<uint8_t>& bytes)
    {
        BinaryDataStream stream(bytes, 0);
        Parse(stream);
    }

    void Parser::Parse(BinaryStream& stream)
    {
        if (!stream.HasBytesAvailable())
            throw std::runtime_error("Cannot read file");

        std::string firstType;
        try
        {
            firstType = Detail::PeekBoxType(stream);
        }
        catch (const ReadError&)
        {
            throw;
        }
        catch (const std::exception&)
        {
            // Too short for a box header: no ISO media file.
        }
        if (!IsAcceptedFirstBox(firstType))
            throw std::runtime_error("Data is not an ISO media file");

        // The tree of an earlier parse goes here, and with it what it held.
        m_impl->file = std::make_shared<File>();
        m_impl->bytesHeld = 0;
        m_impl->boxCount = 0;
        m_impl->boxesHeld = 0;
        // Options and registrations may have changed since the last parse.
        m_impl->topLevelType.clear();
        m_impl->boxesInTopLevelBox = 0;
        m_impl->itemLocationRecords = 0;
        if (stream.HasBytesAvailable())
            m_impl->file->ReadData(*this, stream);
    }

    std::shared_ptr<File> Parser::GetFile() const { return m_impl->file; }

    uint64_t Parser::GetBoxCount() const { return m_impl->boxCount; }

    void Parser::RegisterBox(const std::string& type, const BoxFactory& factory)
    {
        if (type.size() != 4)
            throw std::runtime_error("Box name should be 4 characters long");
        m_impl->registry[type] = factory;
        m_impl->containerTypes.erase(type);
    }

    void Parser::RegisterContainerBox(const std::string& type)
    {
        RegisterBox(type, [type] { return std::make_shared<ContainerBox>(type); });
        m_impl->containerTypes.insert(type);
    }

    std::shared_ptr<Box> Parser::CreateBox(const std::string& type, uint64_t offset) const
    {
        const auto entry = m_impl->registry.find(type);
        std::shared_ptr<Box> box =
            entry != m_impl->registry.end() && entry->second ? entry->second() : std::make_shared<Box>(type);
        if (box)
            box->SetOffset(offset);
        return box;
    }

    void Parser::SetOptions(uint64_t options) { m_impl->options = options; }
    uint64_t Parser::GetOptions() const { return m_impl->options; }
    void Parser::AddOption(Options option) { m_impl->options |= option; }
    void Parser::RemoveOption(Options option) { m_impl->options &= ~uint64_t { option }; }
    bool Parser::HasOption(Options option) const { return (m_impl->options & option) != 0; }

    uint64_t Parser::AddItemLocationRecords(uint64_t count) { return m_impl->itemLocationRecords += count; }

    void Parser::SetStopRequest(StopRequest stopRequest) { m_impl->stopRequest = std::move(stopRequest); }

    void Parser::ThrowIfStopRequested() const
    {
        if (m_impl->stopRequest && m_impl->stopRequest())
            throw std::runtime_error("Parse canceled");
    }

    void Parser::SetPreferredStringType(StringType type) { m_impl->stringType = type; }
    Parser::StringType Parser::GetPreferredStringType() const { return m_impl->stringType; }

    void Parser::SetInfo(const std::string& key, void* value)
    {
        if (value)
            m_impl->info[key] = value;
        else
            m_impl->info.erase(key);
    }

    void* Parser::GetInfo(const std::string& key) const
    {
        const auto entry = m_impl->info.find(key);
        return entry == m_impl->info.end() ? nullptr : entry->second;
    }
}
