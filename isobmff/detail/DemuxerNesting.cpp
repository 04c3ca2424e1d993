#include "DemuxerNesting.h"

#include <isobmff/Parser.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <optional>
#include <string_view>

namespace ISOBMFF::Detail
{
    namespace
    {
        // The types that GStreamer's MP4 demuxer was seen to descend into, found by nesting each
        // candidate type in itself in crafted files and reading the tree the demuxer logs: every
        // type of four lower-case letters or digits, the copyright sign and three lower-case or
        // three upper-case letters, and the other names of the standards and of QuickTime. Their child boxes
        // start right at the payload ("\251" is the copyright sign of the metadata item names).
        constexpr std::string_view kPlainContainers[] {
            "----",    "aART",    "albm",    "appl",    "auth",    "clip",    "cmov",    "covr",    "cpil",
            "cprt",    "desc",    "dinf",    "disc",    "disk",    "dscp",    "edts",    "gmhd",    "gnre",
            "hnti",    "ilst",    "imap",    "jp2h",    "keyw",    "kywd",    "matt",    "mdia",    "mfra",
            "mhdr",    "minf",    "moof",    "moov",    "mvex",    "pcst",    "perf",    "pgap",    "rmda",
            "rmra",    "schi",    "sinf",    "soaa",    "soal",    "soar",    "soco",    "sonm",    "sosn",
            "stbl",    "titl",    "tmpo",    "traf",    "trak",    "tref",    "trkn",    "tven",    "tves",
            "tvsh",    "tvsn",    "udta",    "vttc",    "wave",    "\251ART", "\251alb", "\251cmt", "\251cpy",
            "\251day", "\251des", "\251enc", "\251gen", "\251grp", "\251lyr", "\251nam", "\251req", "\251swr",
            "\251too", "\251wrt",
        };
        // Visual sample entries: their boxes follow 78 bytes of fields.
        constexpr std::string_view kVisualEntries[] {
            "H264", "ap4h", "apch", "apcn", "apco", "apcs", "avc1", "avc3",
            "dvh1", "dvhe", "encv", "hev1", "hvc1", "mjp2", "mp4v",
        };
        // Sound sample entries whose fields grow with their version (at payload offset 8).
        constexpr std::string_view kVersionedSoundEntries[] { "alac", "fLaC", "mp4a" };

        // A four-character type as one number: the box loop asks for every box it passes, so a
        // look-up must not compare strings.
        constexpr uint32_t CodeOf(std::string_view type)
        {
            uint32_t code = 0;
            for (const char c : type)
                code = code << 8 | static_cast<uint8_t>(c);
            return code;
        }

        template <std::size_t N>
        constexpr std::array<uint32_t, N> CodesOf(const std::string_view (&types)[N])
        {
            std::array<uint32_t, N> codes {};
            for (std::size_t i = 0; i < N; ++i)
                codes[i] = CodeOf(types[i]);
            return codes;
        }

        constexpr auto kPlainContainerCodes = CodesOf(kPlainContainers);
        constexpr auto kVisualEntryCodes = CodesOf(kVisualEntries);
        constexpr auto kVersionedSoundEntryCodes = CodesOf(kVersionedSoundEntries);

        template <std::size_t N>
        bool Contains(const std::array<uint32_t, N>& codes, std::string_view type)
        {
            return type.size() == 4 && std::find(codes.begin(), codes.end(), CodeOf(type)) != codes.end();
        }

        uint32_t BigEndian32(const uint8_t* bytes)
        {
            return uint32_t { bytes[0] } << 24 | uint32_t { bytes[1] } << 16 | uint32_t { bytes[2] } << 8 | bytes[3];
        }

        // Where the demuxer reads child boxes in a payload of the type; none for the types it
        // does not descend into.
        std::optional<std::size_t> ChildBoxesAt(std::string_view type, const uint8_t* payload, std::size_t size)
        {
            if (Contains(kPlainContainerCodes, type))
                return 0;
            if (type == "meta") // QuickTime's has no version word: its handler comes first
                return size >= 8 && std::memcmp(payload + 4, "hdlr", 4) == 0 ? 0 : 4;
            if (type == "stsd" || type == "mp4s")
                return 8;
            if (Contains(kVisualEntryCodes, type))
                return 78;
            if (type == "enca")
                return 28;
            if (type == "in24")
                return 44;
            if (Contains(kVersionedSoundEntryCodes, type) && size >= 10)
            {
                switch (payload[8] << 8 | payload[9])
                {
                case 0:
                    return 28;
                case 1:
                    return 44;
                case 2:
                    return 64;
                }
            }
            return std::nullopt;
        }

        void WalkChildBoxes(Parser& parser, const uint8_t* payload, std::size_t size, std::size_t at)
        {
            const Parser::NestingScope nesting(parser);
            while (size - at >= 8)
            {
                // The demuxer stops at a size that frames no box (no 64-bit or open-ended sizes
                // here); one that claims more than is left it would not descend into, but it is
                // walked all the same: walking more than the demuxer reads is safe.
                const uint32_t declared = BigEndian32(payload + at);
                if (declared < 8)
                    return;
                const std::size_t length = std::min<std::size_t>(declared, size - at);
                parser.CountDemuxerBox();
                const std::string_view type(reinterpret_cast<const char*>(payload + at + 4), 4);
                const uint8_t* childPayload = payload + at + 8;
                const std::size_t childSize = length - 8;
                if (const auto childrenAt = ChildBoxesAt(type, childPayload, childSize);
                    childrenAt && *childrenAt <= childSize)
                    WalkChildBoxes(parser, childPayload, childSize, *childrenAt);
                at += length;
            }
        }
    }

    bool DemuxerMayReadBoxesIn(std::string_view type)
    {
        // Fields of version 0 and nothing after them: a way in for every type that has one.
        static constexpr uint8_t kFields[10] {};
        return ChildBoxesAt(type, kFields, sizeof kFields).has_value();
    }

    void CheckDemuxerNesting(Parser& parser, const std::string& type, const std::vector<uint8_t>& payload)
    {
        const auto childrenAt = ChildBoxesAt(type, payload.data(), payload.size());
        if (childrenAt && *childrenAt <= payload.size())
            WalkChildBoxes(parser, payload.data(), payload.size(), *childrenAt);
    }
}
