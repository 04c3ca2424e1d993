// Parsing with SkipMdatPayload costs the same whether the media data is tiny or several GiB:
// the mdat payload is seeked over, never read. The large file is sparse, so it takes no disk.

#include "BoxBytes.h"

#include <isobmff/File.h>
#include <isobmff/Parser.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

using namespace BoxBytes;

namespace
{
    // ftyp, a small moov, then an mdat of the given payload size written as a sparse tail.
    std::string MakeFile(uint64_t mdatPayload)
    {
        const auto path =
            std::filesystem::temp_directory_path() / ("zelvar-bench-mdat-" + std::to_string(mdatPayload) + ".mp4");
        const Bytes head =
            Cat({ Box("ftyp", Cat({ Text("isom"), U32(512), Text("isomiso2avc1mp41") })),
                  Box("moov", Box("trak", Box("mdia", Box("minf", Box("stbl", Box("free", Zeros(4096))))))),
                  Header(1, "mdat"), U64(mdatPayload + 16) });
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(head.size()));
        }
        std::filesystem::resize_file(path, head.size() + mdatPayload);
        return path.string();
    }

    void ParseSkippingMdat(benchmark::State& state)
    {
        const uint64_t mdatPayload = static_cast<uint64_t>(state.range(0));
        const std::string path = MakeFile(mdatPayload);
        for (auto _ : state)
        {
            ISOBMFF::Parser parser;
            parser.SetOptions(ISOBMFF::Parser::SkipMdatPayload);
            parser.Parse(path);
            benchmark::DoNotOptimize(parser.GetFile());
        }
        state.counters["mdat_GiB"] = static_cast<double>(mdatPayload) / (1 << 30);
        std::filesystem::remove(path);
    }
}

BENCHMARK(ParseSkippingMdat)->Arg(16)->Arg(int64_t { 8 } << 30)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
