/*
 * Checks how the ISOBMFF parser frames boxes: their offsets and sizes, child lookup, the errors
 * raised for malformed input, and the limits on nesting depth, memory and cancellation. A typical
 * test builds a file in memory from the byte helpers, runs it through Parse, and compares either
 * the resulting box tree or the message that ErrorOf gets from the failed parse. Table tests come
 * in pairs: a slot ending in _data fills the columns, and the slot of the same name runs once per
 * row. The test class has no fields, so the tests share no state and can run alone or in any
 * order.
 */
#include "BoxBytes.h"
#include "ParsedBoxes.h"

#include <isobmff/ContainerBox.h>
#include <isobmff/File.h>
#include <isobmff/FullBox.h>
#include <isobmff/Matrix.h>
#include <isobmff/Parser.h>
#include <isobmff/Utils.h>

#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>

using namespace BoxBytes;
using ISOBMFF::Parser;

using ParsedBoxes::ErrorOf;

// Lets Bytes travel through the QVariant-based columns of the table tests. It has to stand at
// global scope, because the macro specialises a Qt template.
Q_DECLARE_METATYPE(BoxBytes::Bytes)

namespace
{
    // Parses with a fresh parser, so no options carry over from an earlier call. An exception from
    // the parser passes straight through, which is what the tests that wrap this call in ErrorOf
    // rely on. The returned file is shared, so it outlives the local parser.
    std::shared_ptr<ISOBMFF::File> Parse(const Bytes& bytes, uint64_t options = 0)
    {
        Parser parser;
        // The options must be in place before Parse runs, since they decide how payloads are
        // treated while the boxes are read.
        parser.SetOptions(options);
        parser.Parse(bytes);
        return parser.GetFile();
    }

    // Gives null both for a null box and for a box that is not a container, so a failed lookup can
    // be passed in directly and caught by one check on the result.
    std::shared_ptr<ISOBMFF::ContainerBox> AsContainer(const std::shared_ptr<ISOBMFF::Box>& box)
    {
        return std::dynamic_pointer_cast<ISOBMFF::ContainerBox>(box);
    }
}

class BoxModelTest : public QObject
{
    Q_OBJECT

private slots:
    void offsetsAndConsumedSizes()
    {
        // The first box takes 8 header bytes and 8 payload bytes, so the second starts at 16. With
        // its bare 8-byte header the file ends at 24.
        const auto file = Parse(Cat({ Box("free", Zeros(8)), Box("skip") }));
        const auto boxes = file->GetBoxes();
        QCOMPARE(boxes.size(), size_t(2));
        QCOMPARE(boxes[0]->GetOffset(), uint64_t(0));
        QCOMPARE(boxes[1]->GetOffset(), uint64_t(16));
        QCOMPARE(file->GetBoxSize(), uint64_t(24));
        QCOMPARE(file->GetOffset(), uint64_t(0));
        QCOMPARE(file->GetName(), std::string("ISOBMFF::File"));
    }

    void largeSizeBox()
    {
        // A 100-byte free box, then a box with largesize 24 at offset 100, then a sibling.
        const auto file =
            Parse(Cat({ Box("free", Zeros(92)), LargeBox("wide", Bytes { 1, 2, 3, 4, 5, 6, 7, 8 }), Box("skip") }));
        const auto boxes = file->GetBoxes();
        QCOMPARE(boxes.size(), size_t(3));
        // A box with a 64-bit size reports an offset 8 bytes past its start: 100 + 8 = 108. Its
        // header is 16 bytes long, so 8 payload bytes make up the largesize of 24.
        QCOMPARE(boxes[1]->GetOffset(), uint64_t(108));
        QCOMPARE(boxes[1]->GetData(), (Bytes { 1, 2, 3, 4, 5, 6, 7, 8 }));
        // The sibling shows that the whole 24 bytes were consumed: 100 + 24 = 124.
        QCOMPARE(boxes[2]->GetOffset(), uint64_t(124));
    }

    // Offsets count from the start of the file, not from the parent's payload. The leading free
    // box takes 40 bytes, so moov is at 40 and its first child at 48; that child is 12 bytes long,
    // which puts trak at 60 and the box inside it at 68.
    void nestedOffsetsAreAbsolute()
    {
        const auto file = Parse(
            Cat({ Box("free", Zeros(32)), Box("moov", Cat({ Box("free", Zeros(4)), Box("trak", Box("skip")) })) }));
        const auto moov = AsContainer(file->GetBox("moov"));
        QVERIFY(moov);
        QCOMPARE(moov->GetOffset(), uint64_t(40));
        QCOMPARE(moov->GetBoxes()[0]->GetOffset(), uint64_t(48));
        const auto trak = AsContainer(moov->GetBox("trak"));
        QCOMPARE(trak->GetOffset(), uint64_t(60));
        QCOMPARE(trak->GetBoxes()[0]->GetOffset(), uint64_t(68));
        // The size of a container covers its children but not its own 8-byte header: 12 for the
        // free box and 16 for trak with its child.
        QCOMPARE(moov->GetBoxSize(), uint64_t(12 + 16));
    }

    void childLookup()
    {
        const auto file = Parse(Box("moov", Cat({ Box("trak", Box("free")), Box("mvex"), Box("trak") })));
        const auto moov = AsContainer(file->GetBox("moov"));
        const auto traks = moov->GetBoxes("trak");
        QCOMPARE(traks.size(), size_t(2));
        // Looking up a single box gives the first match in file order, as the same object that the
        // list holds.
        QCOMPARE(moov->GetBox("trak"), traks[0]);
        QVERIFY(traks[0] != traks[1]);
        // Names must match in full. An absent type, a prefix and a name with a trailing space all
        // find nothing, and the lookup reports that with null or an empty list instead of an
        // error.
        QVERIFY(!moov->GetBox("xxxx"));
        QVERIFY(!moov->GetBox("tra"));
        QVERIFY(moov->GetBoxes("trak ").empty());
    }

    // Each row pairs malformed bytes with the exact message expected, so a row also fixes which
    // check catches the problem first.
    void framingFaults_data()
    {
        QTest::addColumn<Bytes>("bytes");
        QTest::addColumn<uint64_t>("options");
        QTest::addColumn<QString>("error");

        const QString notEnough = QStringLiteral("Invalid read - Not enough data available");
        const QString badCast = QStringLiteral("Bad numeric cast");
        const QString badSeek = QStringLiteral("Invalid seek offset");
        const uint64_t skip = Parser::SkipMdatPayload;

        // Once the 12-byte free box is read, moov has 4 bytes left, too few for another 8-byte
        // header. Zero padding is therefore an error here, not an end marker.
        QTest::newRow("trailing zeros inside moov")
            << Box("moov", Cat({ Box("free", Zeros(4)), Zeros(4) })) << uint64_t(0) << notEnough;
        QTest::newRow("trailing bytes after the last box")
            << Cat({ Box("free"), Bytes { 0, 0, 0 } }) << uint64_t(0) << notEnough;
        // A size below 8 cannot cover its own header, so subtracting the header would go negative.
        // Size 1 is left out because it announces a 64-bit size, which the next rows cover. Size 0
        // is refused like the others and is not taken as "up to the end of the file".
        for (uint32_t size : { 0u, 2u, 5u, 7u })
        {
            QTest::addRow("size %u", size) << Cat({ Header(size, "free"), Zeros(8) }) << uint64_t(0) << badCast;
            QTest::addRow("size %u on skipped mdat", size)
                << Cat({ Header(size, "mdat"), Zeros(8) }) << skip << badCast;
        }
        // With a 64-bit size the header is 16 bytes, so 8 is too small here although it would do
        // for a plain header.
        QTest::newRow("largesize 8") << Cat({ Header(1, "free"), U64(8), Zeros(8) }) << uint64_t(0) << badCast;
        QTest::newRow("largesize truncated") << Cat({ Header(1, "free"), U32(0) }) << uint64_t(0) << notEnough;
        QTest::newRow("payload past the end") << Cat({ Header(100, "free"), Zeros(8) }) << uint64_t(0) << notEnough;
        QTest::newRow("mdat past the end, read") << Cat({ Header(100, "mdat"), Zeros(8) }) << uint64_t(0) << notEnough;
        // The same bytes as in the row above give a different message, because skipping seeks over
        // the payload instead of reading it.
        QTest::newRow("mdat past the end, skipped") << Cat({ Header(100, "mdat"), Zeros(8) }) << skip << badSeek;
        // A huge 64-bit size must not wrap into a backward seek that loops for ever.
        QTest::newRow("mdat largesize near 2^64, skipped")
            << Cat({ Box("free"), Header(1, "mdat"), U64(0xFFFFFFFFFFFFFFF8ull), Zeros(32) }) << skip << badSeek;
        QTest::newRow("largesize near 2^64, read")
            << Cat({ Box("free"), Header(1, "free"), U64(0xFFFFFFFFFFFFFFF8ull), Zeros(32) }) << uint64_t(0)
            << notEnough;
        // Without its 16 header bytes this payload is 2^63 long, one more than a signed 64-bit
        // offset can hold, so a plain conversion would turn it negative.
        QTest::newRow("largesize 2^63 + 16, skipped")
            << Cat({ Box("free"), Header(1, "mdat"), U64(0x8000000000000010ull), Zeros(32) }) << skip << badSeek;
    }

    void framingFaults()
    {
        QFETCH(Bytes, bytes);
        QFETCH(uint64_t, options);
        QFETCH(QString, error);
        QCOMPARE(ErrorOf([&] { Parse(bytes, options); }), error);
    }

    void nestingLimit()
    {
        Bytes nested = Box("free");
        // The file's root counts as one level, so MaxNestingDepth - 1 movie boxes reach the limit
        // exactly. The free box in the middle holds no boxes and adds no level.
        for (unsigned depth = 0; depth < Parser::MaxNestingDepth - 1; ++depth)
            nested = Box("moov", nested);
        QVERIFY(Parse(nested));

        // One more level fails cleanly instead of exhausting the stack; so does a deep crafted file.
        QCOMPARE(ErrorOf([&] { Parse(Box("moov", nested)); }), QStringLiteral("Boxes nested too deeply"));
        Bytes deep = Box("free");
        for (int depth = 0; depth < 5000; ++depth)
            deep = Box("trak", deep);
        QCOMPARE(ErrorOf([&] { Parse(Box("moov", deep)); }), QStringLiteral("Boxes nested too deeply"));
    }

    // A compressed movie is refused wherever the box loop meets it, kept or not: the media back
    // end would inflate it and walk what it holds, which nothing here counts.
    void compressedMovie_data()
    {
        QTest::addColumn<Bytes>("file");
        QTest::addColumn<uint64_t>("options");

        const Bytes cmov = Box("cmov", Cat({ Box("dcom", Text("zlib")), Box("cmvd", Cat({ U32(8), Zeros(8) })) }));
        QTest::newRow("in the movie, where the back end inflates it")
            << Box("moov", Cat({ Box("free"), cmov })) << uint64_t(0);
        // The option makes the reader drop boxes at the top level, yet the refusal must still
        // come, so the type has to be checked before a box is dropped.
        QTest::newRow("at the top level, where the reader keeps no box of its type")
            << Cat({ Box("free"), cmov }) << uint64_t(Parser::SkipPlainTopLevelBoxes);
    }

    void compressedMovie()
    {
        QFETCH(Bytes, file);
        QFETCH(uint64_t, options);
        QCOMPARE(ErrorOf([&] { Parse(file, options); }), QString(Parser::CompressedMovieRefusal));
    }

    // A payload that would not fit in the memory bound fails before it is read; one nested in
    // movie boxes counts once, not once a level, since it is read in place. The files are sparse,
    // so the rows cost no disk and, being refused or skipped, no memory.
    void payloadsHeldInMemory_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<uint64_t>("payload");
        QTest::addColumn<int>("levels");
        QTest::addColumn<uint64_t>("options");
        QTest::addColumn<QString>("error");

        const uint64_t bound = Parser::MaxBytesInMemory;
        const QString tooLarge = QStringLiteral("Boxes too large to hold in memory");
        const uint64_t skip = Parser::SkipMdatPayload;
        // Beside the file type's 8 bytes, the two boxes themselves count as well.
        QTest::newRow("a padding box that fits beside the file type's payload but not beside both boxes is refused")
            << QByteArray("free") << bound - 8 - Parser::BoxFootprint << 0 << uint64_t(0) << tooLarge;
        QTest::newRow("a box of an unknown type larger than the bound is refused")
            << QByteArray("zzzz") << bound + 1 << 0 << uint64_t(0) << tooLarge;
        // The payload is all zeros, and a child read from it would have size 0 and fail with "Bad
        // numeric cast". Getting the memory message instead shows that the container's size is
        // checked first.
        QTest::newRow("a container larger than the bound is refused before its children are read")
            << QByteArray("moov") << bound + 1 << 0 << uint64_t(0) << tooLarge;
        QTest::newRow("media data larger than the bound is skipped, as the video reader asks")
            << QByteArray("mdat") << bound + 1 << 0 << skip << QString();
        QTest::newRow("a padding box larger than the bound in a movie is refused by its movie's size")
            << QByteArray("free") << bound + 1 << 1 << uint64_t(0) << tooLarge;
        // Counted at each level, the contents of the two movie boxes would already exceed the
        // bound, at about half of it each. Counted once, they fit.
        QTest::newRow("media data of half the bound in two movie boxes counts once, not once a level")
            << QByteArray("mdat") << bound / 2 << 2 << skip << QString();
    }

    void payloadsHeldInMemory()
    {
        QFETCH(QByteArray, type);
        QFETCH(uint64_t, payload);
        QFETCH(int, levels);
        QFETCH(uint64_t, options);
        QFETCH(QString, error);

        QTemporaryDir dir;
        const std::string path = dir.filePath("large.mp4").toStdString();
        // Headers of 64-bit sizes, each box around the next.
        Bytes boxes = Cat({ Header(1, type.toStdString()), U64(payload + 16) });
        for (int level = 0; level < levels; ++level)
            boxes = Cat({ Header(1, "moov"), U64(payload + 16 * uint64_t(level + 2)), boxes });
        const Bytes head = Cat({ Box("ftyp", Cat({ Text("isom"), U32(0) })), boxes });
        // The stream is a temporary, so it is flushed and closed at the end of this statement.
        // That has to happen before the file is resized below.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(head.data()), std::streamsize(head.size()));
        // Only the headers were written. Extending the file supplies the payload as zeros, so the
        // sizes in the headers match the real file length.
        std::filesystem::resize_file(path, head.size() + payload);

        Parser parser;
        parser.SetOptions(options);
        QCOMPARE(ErrorOf([&] { parser.Parse(path); }), error);
    }

    // The stop request is asked before every box, at every level; the request that says stop
    // refuses the file then and there, and nothing after it is read or asked.
    void stopRequest_data()
    {
        QTest::addColumn<Bytes>("bytes");
        QTest::addColumn<int>("stopAt");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("topLevelBoxes");

        Bytes manyBoxes;
        for (int box = 0; box < 1000; ++box)
            manyBoxes = Cat({ manyBoxes, Box("free") });
        // Requests come in file order, with a container asked about before its children: free is
        // 1, moov 2, its two children 3 and 4, skip 5.
        const Bytes nested = Cat({ Box("free"), Box("moov", Cat({ Box("free"), Box("free") })), Box("skip") });
        // The counter is raised before it is compared, so it starts at 1 and does not match 0.
        const int never = 0;

        QTest::newRow("a parse stopped before its first box holds no box") << manyBoxes << 1 << 1 << 0;
        QTest::newRow("a parse of a thousand boxes stopped at the third keeps the two before it")
            << manyBoxes << 3 << 3 << 2;
        // The fourth request falls inside moov. A container joins the file only after its children
        // are read, so the unfinished moov is absent and just the first free box remains.
        QTest::newRow("a parse stopped among a container's children keeps only the boxes before the container")
            << nested << 4 << 4 << 1;
        QTest::newRow("a parse never asked to stop asks once per box and reads them all") << nested << never << 5 << 3;
    }

    void stopRequest()
    {
        QFETCH(Bytes, bytes);
        QFETCH(int, stopAt);
        QFETCH(int, asked);
        QFETCH(int, topLevelBoxes);

        int requests = 0;
        Parser parser;
        parser.SetStopRequest([&] { return ++requests == stopAt; });
        QCOMPARE(ErrorOf([&] { parser.Parse(bytes); }), stopAt ? QStringLiteral("Parse canceled") : QString());
        QCOMPARE(requests, asked);
        // The parser still hands out its file after a canceled parse, holding the top-level boxes
        // completed by then.
        QCOMPARE(parser.GetFile()->GetBoxes().size(), std::size_t(topLevelBoxes));
    }

    // Payloads kept as bytes that media demuxers read as boxes count towards the nesting limit,
    // level by level as the demuxer would find them. Each row gives the file with as many levels
    // as fit and with one more.
    void demuxerNesting_data()
    {
        QTest::addColumn<Bytes>("atLimit");
        QTest::addColumn<Bytes>("beyond");

        // The file's root and its moov take two of the levels.
        constexpr std::size_t fit = Parser::MaxNestingDepth - 2;
        const auto inMoov = [](const Bytes& boxes) { return Box("moov", boxes); };
        // Builds size bytes of sound entry fields with the version at byte 8. The size must be at
        // least 10, or the unsigned subtraction wraps.
        const auto soundFields = [](uint16_t version, std::size_t size) {
            return Cat({ Zeros(8), U16(version), Zeros(size - 10) });
        };
        const Bytes handler = FullBox("hdlr", 0, 0, Cat({ U32(0), Text("mdir"), Zeros(12), U8(0) }));
        // Puts sample entries where a demuxer looks for them. Below moov this adds five levels,
        // trak, mdia, minf, stbl and stsd, which is why the rows using it start from fit - 5. The
        // 1 in front of the entries is the entry count.
        const auto inSampleTable = [](const Bytes& entries) {
            return Box(
                "moov",
                Box("trak", Box("mdia", Box("minf", Box("stbl", FullBox("stsd", 0, 0, Cat({ U32(1), entries })))))));
        };

        QTest::newRow("user data in user data")
            << inMoov(Nested("udta", {}, fit)) << inMoov(Nested("udta", {}, fit + 1));
        // Here udta and meta use two of the levels, leaving fit - 2 for the list.
        QTest::newRow("metadata items of a list in a meta box")
            << inMoov(Box("udta", FullBox("meta", 0, 0, Cat({ handler, Nested("ilst", {}, fit - 2) }))))
            << inMoov(Box("udta", FullBox("meta", 0, 0, Cat({ handler, Nested("ilst", {}, fit - 1) }))));
        QTest::newRow("QuickTime meta boxes, handler first, in user data")
            << inMoov(Box("udta", Nested("meta", handler, fit - 1)))
            << inMoov(Box("udta", Nested("meta", handler, fit)));
        QTest::newRow("visual sample entries behind their 78 bytes of fields")
            << inSampleTable(Nested("avc1", Zeros(78), fit - 5)) << inSampleTable(Nested("avc1", Zeros(78), fit - 4));
        QTest::newRow("sound sample entries of version 1 behind their 44 bytes")
            << inSampleTable(Nested("mp4a", soundFields(1, 44), fit - 5))
            << inSampleTable(Nested("mp4a", soundFields(1, 44), fit - 4));
        // Each repeat holds a bare header whose claimed size runs past its parent. Cut down to the
        // parent, that box contains the remaining repeats, so one repeat costs two levels and half
        // of fit reaches the limit.
        QTest::newRow("boxes that claim more than their parent holds")
            << inMoov(Nested("udta", Header(0x7FFFFFFF, "udta"), fit / 2))
            << inMoov(Nested("udta", Header(0x7FFFFFFF, "udta"), fit / 2 + 1));
    }

    void demuxerNesting()
    {
        QFETCH(Bytes, atLimit);
        QFETCH(Bytes, beyond);
        QVERIFY(Parse(atLimit));
        QCOMPARE(ErrorOf([&] { Parse(beyond); }), QStringLiteral("Boxes nested too deeply"));
    }

    // What demuxers do not read as boxes may nest as deep as it likes.
    void nestingDemuxersDoNotRead_data()
    {
        QTest::addColumn<Bytes>("file");

        // 5000 levels is the depth that nestingLimit expects to be refused in containers the
        // parser reads, so a row passes only if its wrapper stops the count.
        const Bytes deep = Nested("udta", {}, 5000);
        QTest::newRow("inside a free box") << Box("moov", Box("free", deep));
        // The 64-bit size is correct, 16 header bytes plus the content, so the row turns on the
        // form of the header and not on a wrong length.
        QTest::newRow("behind a size of 64 bits")
            << Box("moov", Box("udta", Cat({ Header(1, "udta"), U64(16 + deep.size()), deep })));
        // The version, 3, sits at byte 8 as in the sound entries above, and 28 bytes of fields
        // precede the nested boxes.
        QTest::newRow("inside a sound entry of a version without boxes")
            << Box("moov", Box("mp4a", Cat({ Zeros(8), U16(3), Zeros(18), deep })));
        // The size of 4 cannot cover an 8-byte header, so the walk over the boxes ends there and
        // does not reach the deep ones after it.
        QTest::newRow("after a box too small to frame one")
            << Box("moov", Box("udta", Cat({ Header(4, "udta"), deep })));
    }

    void nestingDemuxersDoNotRead()
    {
        QFETCH(Bytes, file);
        QVERIFY(Parse(file));
    }

    void boxIgnoresUnreadPayloadOfKnownClass()
    {
        // A track header with extra bytes does not disturb its sibling.
        const Bytes tkhd = FullBox("tkhd", 0, 0, Zeros(80 + 12));
        const auto file = Parse(Box("moov", Cat({ tkhd, Box("free") })));
        const auto moov = AsContainer(file->GetBox("moov"));
        QCOMPARE(moov->GetBoxes().size(), size_t(2));
        QCOMPARE(moov->GetBoxes()[1]->GetName(), std::string("free"));
    }

    void descriptions()
    {
        ISOBMFF::FullBox full("test");
        full.SetVersion(1);
        full.SetFlags(3);
        QCOMPARE(full.ToString(), std::string("[ test ]\n{\n    - Version: 1\n    - Flags:   0x00000003\n}"));

        ISOBMFF::ContainerBox moov("moov");
        // A container without children prints only its name, with no braces.
        QCOMPARE(moov.ToString(), std::string("[ moov ]"));
        moov.AddBox(std::make_shared<ISOBMFF::Box>("free"));
        // Adding null is ignored: the text below shows one child and no blank entry.
        moov.AddBox(nullptr);
        QCOMPARE(moov.ToString(), std::string("[ moov ]\n{\n    [ free ]\n}"));

        // 65536 is 2^16 and 1073741824 is 2^30. Both print as the stored integers, in the order of
        // the constructor's arguments.
        const ISOBMFF::Matrix matrix(65536, 0, 0, 0, 65536, 0, 0, 0, 1073741824);
        QCOMPARE(matrix.ToString(),
                 std::string("{ a = 65536, b = 0, u = 0, c = 0, d = 65536, v = 0, x = 0, y = 0, w = 1073741824 }"));
        QCOMPARE(matrix.GetDisplayableProperties().size(), size_t(9));
        QCOMPARE(matrix.GetDisplayableProperties()[8], std::make_pair(std::string("w"), std::string("1073741824")));
    }

    void utils()
    {
        using ISOBMFF::Utils;
        // The number of digits follows the width of the argument's type, two per byte, with zeros
        // in front. The casts are needed to select that width.
        QCOMPARE(Utils::ToHexString(uint64_t(4886718345)), std::string("0x0000000123456789"));
        QCOMPARE(Utils::ToHexString(uint8_t(10)), std::string("0x0A"));
        QCOMPARE(Utils::ToHexString(uint16_t(0xBEEF)), std::string("0xBEEF"));
        QCOMPARE(Utils::ToHexString(uint32_t(0xAB)), std::string("0x000000AB"));
        QCOMPARE(Utils::ToHexString(Bytes { 0x0A, 0xFF, 0x00 }), std::string("0A FF 00"));
        QCOMPARE(Utils::Pad("ab", 4), std::string("ab  "));
        // Padding does not shorten: text longer than the requested width comes back unchanged.
        QCOMPARE(Utils::Pad("abcdef", 4), std::string("abcdef"));
        QCOMPARE(Utils::ToString({ "a", "b", "c" }), std::string("a, b, c"));
        QCOMPARE(Utils::ToString({}), std::string());
    }

    void copiesShareChildren()
    {
        ISOBMFF::ContainerBox moov("moov");
        moov.AddBox(std::make_shared<ISOBMFF::Box>("trak"));
        // Copying duplicates the list of children but not the children. Adding to the copy leaves
        // the original's list at one entry, while the first entry of both is the same object, so a
        // change made through one would show in the other.
        ISOBMFF::ContainerBox copy = moov;
        copy.AddBox(std::make_shared<ISOBMFF::Box>("free"));
        QCOMPARE(moov.GetBoxes().size(), size_t(1));
        QCOMPARE(copy.GetBoxes().size(), size_t(2));
        QCOMPARE(copy.GetBoxes()[0], moov.GetBoxes()[0]);

        ISOBMFF::FullBox a("aaaa"), b("bbbb");
        a.SetVersion(2);
        // The unqualified call finds the library's own swap through its arguments. Name and
        // version both have to change places.
        swap(a, b);
        QCOMPARE(a.GetName(), std::string("bbbb"));
        QCOMPARE(b.GetVersion(), uint8_t(2));
    }
};

// The tests need no application object, so none is created. The .moc include after this line is
// required because a class with Q_OBJECT is defined in a source file.
QTEST_APPLESS_MAIN(BoxModelTest)
#include "tst_boxmodel.moc"
