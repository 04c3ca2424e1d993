// Writes the seed corpus of the box parser's fuzz target: small, valid files that reach every
// registered box class, so the fuzzer starts from deep inside the tree.

#include "BoxBytes.h"
#include "HeifLikeFile.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

using namespace BoxBytes;

namespace
{
    // The 3x3 unity matrix of mvhd and tkhd, 36 bytes: the first eight words are 16.16 fixed
    // point, where 0x10000 is 1.0, except the third and sixth, which like the last are 2.30, where
    // 0x40000000 is 1.0.
    Bytes Matrix()
    {
        return Cat({ U32(0x10000), U32(0), U32(0), U32(0), U32(0x10000), U32(0), U32(0), U32(0), U32(0x40000000) });
    }

    // Shared by the movie and by both meta seeds, so the same handler is reached inside mdia and
    // inside meta.
    Bytes Handler() { return FullBox("hdlr", 0, 0, Cat({ U32(0), Text("pict"), Zeros(12), CString("handler") })); }

    Bytes Movie()
    {
        // Width and height are 16.16 fixed point: 0x01400000 is 320 and 0x00F00000 is 240.
        const Bytes tkhd = FullBox(
            "tkhd", 0, 3,
            Cat({ Zeros(20), Zeros(8), U16(0), U16(0), U16(0), U16(0), Matrix(), U32(0x01400000), U32(0x00F00000) }));
        // 90000 units at 90000 a second make one second; 0x55C4 packs the language "und" as three
        // 5-bit letters (21, 14, 4).
        const Bytes mdhd = FullBox("mdhd", 0, 0, Cat({ U32(0), U32(0), U32(90000), U32(90000), U16(0x55C4), U16(0) }));
        const Bytes stsd = FullBox("stsd", 0, 0, Cat({ U32(1), Box("avc1", Zeros(78)) }));
        // Two runs: 24 samples of 3600 units and one of 1800, 25 samples in all, so the sync
        // samples 1 and 13 below both exist.
        const Bytes stts = FullBox("stts", 0, 0, Cat({ U32(2), U32(24), U32(3600), U32(1), U32(1800) }));
        const Bytes stss = FullBox("stss", 0, 0, Cat({ U32(2), U32(1), U32(13) }));
        // Flag 1 on the url entry says the media is in this same file, so it carries no location;
        // the urn entry has both of its strings.
        const Bytes dinf = Box("dinf",
                               FullBox("dref", 0, 0,
                                       Cat({ U32(2), FullBox("url ", 0, 1),
                                             FullBox("urn ", 0, 0, Cat({ CString("urn:x"), CString("here") })) })));
        const Bytes mvhd = FullBox("mvhd", 0, 0,
                                   Cat({ U32(0), U32(0), U32(1000), U32(5000), U32(0x10000), U16(0x100), Zeros(10),
                                         Matrix(), Zeros(24), U32(2) }));
        // Flag 1 of schm announces the URI string after the scheme version.
        const Bytes protection = Box(
            "sinf",
            Cat({ Box("frma", Text("avc1")),
                  FullBox("schm", 0, 1, Cat({ Text("cenc"), U32(0x10000), CString("https://example.invalid") })) }));
        const Bytes stbl = Box("stbl", Cat({ stsd, stts, stss }));
        return Box("moov",
                   Cat({ mvhd,
                         Box("trak",
                             Cat({ tkhd, Box("mdia", Cat({ mdhd, Handler(), Box("minf", Cat({ dinf, stbl })) })),
                                   protection })) }));
    }

    const std::map<std::string, Bytes>& Seeds()
    {
        // Each key becomes a file name. The two meta seeds differ in form: quicktime-meta has a
        // plain box without version and flags, meta a full box with them.
        static const std::map<std::string, Bytes> seeds = {
            { "movie",
              Cat({ Box("ftyp", Cat({ Text("isom"), U32(512), Text("isomiso2avc1mp41") })), Movie(),
                    Box("mdat", Zeros(64)) }) },
            { "quicktime-meta", Cat({ Box("ftyp", Cat({ Text("qt  "), U32(0) })), Box("meta", Handler()) }) },
            { "meta", Cat({ Box("free"), FullBox("meta", 0, 0, Cat({ Handler(), Box("ipro", Zeros(6)) })) }) },
            { "heif-like", HeifLikeFile::File() },
            { "largesize", Cat({ Box("free", Zeros(4)), LargeBox("mdat", Zeros(16)), LargeBox("moov", Box("trak")) }) },
        };
        return seeds;
    }
}

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: make_fuzz_seeds <folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // A folder that already exists is no error here, so the seeds can be written over an earlier
    // set.
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : Seeds())
    {
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A failed open leaves the stream in its failed state, so this check reports that too.
        if (!out)
        {
            std::cerr << "cannot write " << (folder / name) << "\n";
            return 1;
        }
    }
    return 0;
}
