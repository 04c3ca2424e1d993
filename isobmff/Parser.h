#pragma once

#include "ImplPointer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ISOBMFF
{
    class BinaryStream;
    class Box;
    class File;

    // Registry of box types and the parse driver. Reports malformed input by throwing
    // std::runtime_error with a message.
    class Parser
    {
    public:
        enum class StringType
        {
            NULLTerminated = 0,
            Pascal = 1
        };

        enum Options : uint64_t
        {
            SkipMdatPayload = 1 << 0,
            // The top level's boxes of types that no factory makes (padding such as free and
            // skip, unknown types, media data) are framed and passed, not kept as plain boxes
            // with their payload: for a caller that reads none of them. The top level is the one
            // level whose boxes have no bound of their own, so millions of them then cost no
            // memory.
            SkipPlainTopLevelBoxes = 1 << 1
        };

        // Containers nested deeper than this fail the parse: no real file comes close, and a
        // crafted one must not exhaust the stack.
        static constexpr unsigned MaxNestingDepth = 32;

        // Counts one level of box nesting for as long as it lives.
        class NestingScope
        {
        public:
            explicit NestingScope(Parser& parser);
            ~NestingScope();
            NestingScope(const NestingScope&) = delete;
            NestingScope& operator=(const NestingScope&) = delete;

        private:
            Parser& m_parser;
        };

        // Why a file holding a compressed movie (a cmov box) is refused, at any level. GStreamer's
        // MP4 demuxer inflates one in a movie and walks the boxes inside, which no bound of this
        // parser reaches without inflating it too: a movie of a million boxes, 17 KB compressed,
        // kept its thread busy for hours. No camera export holds one.
        static constexpr const char* CompressedMovieRefusal =
            "Compressed movie: the boxes in a cmov box cannot be counted without inflating it";

        // Boxes that one box may hold at any depth, the file itself excepted. An export's movie, its
        // tracks and its metadata hold tens of boxes; its reference times, which may number
        // millions, lie at the top level. The bound is the media back end's: GStreamer's MP4
        // demuxer appends every box it reads to its parent's list by walking that list from its
        // start (g_node_append), so a movie of n boxes costs it n * n / 2 steps. With 10,000 boxes
        // in a movie it loaded the file in 0.3 s here, with 30,000 in 3.2 s, with 100,000 in 79 s,
        // on a machine loaded 3.5 times over its cores, where the player gives it 10 s.
        static constexpr uint64_t MaxBoxesInBox = 10000;

        // Memory that a parse may hold at once, past which it fails. The tree keeps every box and
        // what the boxes read, so without a bound a crafted file (one huge padding box, or
        // millions of empty ones) could ask for many times the machine's memory.
        static constexpr uint64_t MaxBytesInMemory = uint64_t { 2 } << 30;
        // What one box of the tree costs beside its payload: its object, its type and its place
        // among its parent's children (measured: about 144 bytes on a 64-bit build).
        static constexpr uint64_t BoxFootprint = 144;

        // What a payload read into memory is counted as.
        enum class Holding
        {
            // A box of the tree: its footprint for the rest of the parse and, for a top-level box,
            // its payload, which bounds what the boxes read from it keep for as long as the tree
            // lives. A nested box's payload lies inside one counted so, and is read in place.
            Box,
            // A payload read for a walk over it and let go with the scope; no box is kept.
            PayloadOnly
        };

        // Counts what a box holds against MaxBytesInMemory while its payload is read.
        class MemoryScope
        {
        public:
            MemoryScope(Parser& parser, uint64_t payloadBytes, Holding holding = Holding::Box);
            ~MemoryScope();
            MemoryScope(const MemoryScope&) = delete;
            MemoryScope& operator=(const MemoryScope&) = delete;

        private:
            Parser& m_parser;
            uint64_t m_releasedBytes;
        };

        // Called by a box loop before it makes its first box: counts the boxes it is about to
        // hold (its own that the tree keeps, and inside those that the registry makes as plain
        // containers, theirs) and fails the parse with "Too many boxes in one box" when they break
        // MaxBoxesInBox, or with "Too many boxes to hold in memory" when their footprint alone
        // would break the memory's bound. A file of millions of empty boxes is so refused in the
        // time of a walk over its headers, before any box is held, instead of after gigabytes of
        // them.
        void CheckBoxesToHold(BinaryStream& stream);

        // Called by a box loop for every header it frames, before the box is made: refuses a
        // compressed movie (see CompressedMovieRefusal), counts the box against MaxBoxesInBox of
        // the top-level box it lies in ("Too many boxes in one box" past it), and says whether the
        // tree keeps it (see SkipPlainTopLevelBoxes).
        bool FrameBox(const std::string& type);
        // Counts a box that a media demuxer would read inside a payload that this library keeps
        // as bytes, against the same bound: the demuxer holds it as it holds the parser's boxes.
        void CountDemuxerBox();

        using BoxFactory = std::function<std::shared_ptr<Box>()>;

        // Asked before every box is read; true ends the parse with "Parse canceled". A caller that
        // no longer wants the tree (a newer file was opened, the window is closing) need not wait
        // for the rest of a huge file. Called on the parsing thread, so it must be cheap.
        using StopRequest = std::function<bool()>;

        // The factory of a box class with a default constructor, for RegisterBox.
        template <typename T>
        static BoxFactory MakeFactory()
        {
            return [] { return std::make_shared<T>(); };
        }

        Parser();
        explicit Parser(const std::string& path);
        explicit Parser(const std::vector<uint8_t>& bytes);
        explicit Parser(BinaryStream& stream);

        void Parse(const std::string& path);
        void Parse(const std::vector<uint8_t>& bytes);
        void Parse(BinaryStream& stream);
        std::shared_ptr<File> GetFile() const;

        void RegisterBox(const std::string& type, const BoxFactory& factory);
        // Registers a box class under the four-character code it declares as FourCC.
        template <typename T>
        void RegisterBox()
        {
            RegisterBox(T::FourCC, MakeFactory<T>());
        }
        void RegisterContainerBox(const std::string& type);
        std::shared_ptr<Box> CreateBox(const std::string& type, uint64_t offset) const;

        void SetOptions(uint64_t options);
        uint64_t GetOptions() const;
        void AddOption(Options option);
        void RemoveOption(Options option);
        bool HasOption(Options option) const;

        void SetStopRequest(StopRequest stopRequest);
        // Throws when the stop request asks to stop: the box loop calls it for every box, and
        // callers may for every step of their own long loops over the tree.
        void ThrowIfStopRequested() const;

        void SetPreferredStringType(StringType type);
        StringType GetPreferredStringType() const;

        void SetInfo(const std::string& key, void* value);
        void* GetInfo(const std::string& key) const;

        // Boxes that the last parse framed, at every level: what any reader of the whole file,
        // such as a media back end, goes through one by one.
        uint64_t GetBoxCount() const;

        // Adds records (items and extents) of item-location boxes to those of this parse so far
        // and returns the sum: extents can take no bytes, so only a cap on the whole parse bounds
        // them, however many boxes a file repeats them in.
        uint64_t AddItemLocationRecords(uint64_t count);

    private:
        void RegisterDefaultBoxes();
        // Whether a factory makes boxes of the type.
        bool MakesObject(std::string_view type) const;
        [[noreturn]] void ThrowTooManyInBox() const;

        ISOBMFF_VALUE_SEMANTICS(Parser)
    };
}
