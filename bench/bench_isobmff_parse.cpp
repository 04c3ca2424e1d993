// Two costs of parsing a file as the video reader does (its boxes registered, mdat payloads
// skipped, its run's cancellation asked before every box):
//   - ParseSkippingMdat: the same whether the media data is tiny or several GiB, since the mdat
//     payload is seeked over, never read. The large file is sparse, so it takes no disk.
//   - ParseReferenceTimes: the cost per top-level box on a file of many small boxes, a day of
//     1-second fragments (two prft boxes each) against ten fragments (goal: at most 1.2 us per
//     box on the day), and on six million such boxes (192 MB), whose headers the parser counts
//     before it makes the boxes, as it does in every file large enough to hold more than it may.
//   - LookUpOnRoot: a look-up by type on the root of such a file, which every step of the video
//     reader makes, for a type that only the last box has, so that every child is compared
//     (goal: no copy of the children, at most 20 ns per child on the day).

#include "BoxBytes.h"

#include <isobmff/File.h>
#include <isobmff/Parser.h>
#include <videoparser/ParserSetup.h>

#include <QPromise>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

using namespace BoxBytes;

namespace
{
    constexpr int64_t kFragmentsPerDay = 24 * 60 * 60;

    const Bytes& Head()
    {
        static const Bytes head =
            Cat({ Box("ftyp", Cat({ Text("isom"), U32(512), Text("isomiso2avc1mp41") })),
                  Box("moov", Box("trak", Box("mdia", Box("minf", Box("stbl", Box("free", Zeros(4096))))))) });
        return head;
    }

    // Writes the bytes, then grows the file with a sparse tail of the given length.
    std::string WriteFile(const std::string& name, const Bytes& bytes, uint64_t sparseTail)
    {
        const auto path = std::filesystem::temp_directory_path() / name;
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        std::filesystem::resize_file(path, bytes.size() + sparseTail);
        return path.string();
    }

    // Parses the file once per iteration; returns the number of top-level boxes.
    std::size_t Parse(benchmark::State& state, const std::string& path)
    {
        std::shared_ptr<ISOBMFF::File> file;
        QPromise<int> run;
        for (auto _ : state)
        {
            const auto parser = TavroParser::prepareISOParser();
            parser->SetStopRequest([&run] { return run.isCanceled(); });
            parser->Parse(path);
            file = parser->GetFile();
            benchmark::DoNotOptimize(file);
        }
        std::filesystem::remove(path);
        return file ? file->GetBoxes().size() : 0;
    }

    void ParseSkippingMdat(benchmark::State& state)
    {
        const uint64_t mdatPayload = static_cast<uint64_t>(state.range(0));
        const std::string path = WriteFile("zelvar-bench-mdat-" + std::to_string(mdatPayload) + ".mp4",
                                           Cat({ Head(), Header(1, "mdat"), U64(mdatPayload + 16) }), mdatPayload);
        Parse(state, path);
        state.counters["mdat_GiB"] = static_cast<double>(mdatPayload) / (1 << 30);
    }

    // ftyp, moov, a reference time at the start and at the end of every fragment, and a small mdat.
    std::string WriteReferenceTimes(int64_t fragments)
    {
        Bytes bytes = Head();
        const Bytes prft = FullBox("prft", 1, 0, Cat({ U32(1), U32(3919485600u), U32(0), U64(90000) }));
        for (int64_t i = 0; i < 2 * fragments; ++i)
            bytes.insert(bytes.end(), prft.begin(), prft.end());
        const Bytes mdat = Box("mdat", Zeros(16));
        bytes.insert(bytes.end(), mdat.begin(), mdat.end());
        return WriteFile("zelvar-bench-prft-" + std::to_string(fragments) + ".mp4", bytes, 0);
    }

    void ParseReferenceTimes(benchmark::State& state)
    {
        const std::size_t boxes = Parse(state, WriteReferenceTimes(state.range(0)));
        state.counters["boxes"] = static_cast<double>(boxes);
        state.counters["time_per_box"] = benchmark::Counter(
            static_cast<double>(boxes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }

    void LookUpOnRoot(benchmark::State& state)
    {
        const std::string path = WriteReferenceTimes(state.range(0));
        const auto parser = TavroParser::prepareISOParser();
        parser->Parse(path);
        std::filesystem::remove(path);
        const std::shared_ptr<ISOBMFF::File> file = parser->GetFile();
        for (auto _ : state)
            benchmark::DoNotOptimize(file->GetBox("mdat"));
        const auto boxes = static_cast<double>(file->GetBoxes().size());
        state.counters["boxes"] = boxes;
        state.counters["time_per_box"] =
            benchmark::Counter(boxes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
}

BENCHMARK(ParseSkippingMdat)->Arg(16)->Arg(int64_t { 8 } << 30)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParseReferenceTimes)
    ->Arg(10)
    ->Arg(kFragmentsPerDay)
    ->Arg(3'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK(LookUpOnRoot)->Arg(kFragmentsPerDay)->Arg(7 * kFragmentsPerDay)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
