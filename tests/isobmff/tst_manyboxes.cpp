#include "BoxBytes.h"
#include "ParsedBoxes.h"

#include <isobmff/ContainerBox.h>
#include <isobmff/File.h>
#include <isobmff/Parser.h>

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

using namespace BoxBytes;
using ISOBMFF::Parser;

using ParsedBoxes::ErrorOf;

namespace
{
    // Some bytes, then that many empty 8-byte boxes of the type.
    struct Piece
    {
        Bytes bytes;
        uint64_t emptyBoxes = 0;
        std::string emptyType = "free";
    };
    using Pieces = QList<Piece>;

    // Written in blocks: a file of millions of boxes takes a moment and no memory.
    void Write(const std::string& path, const Pieces& pieces)
    {
        constexpr uint64_t kBlock = 1 << 16;
        std::ofstream out(path, std::ios::binary);
        for (const Piece& piece : pieces)
        {
            const Bytes empty = Box(piece.emptyType);
            Bytes block;
            for (uint64_t box = 0; box < kBlock; ++box)
                block.insert(block.end(), empty.begin(), empty.end());
            out.write(reinterpret_cast<const char*>(piece.bytes.data()), std::streamsize(piece.bytes.size()));
            for (uint64_t left = piece.emptyBoxes; left > 0;)
            {
                const uint64_t boxes = std::min(left, kBlock);
                out.write(reinterpret_cast<const char*>(block.data()), std::streamsize(boxes * 8));
                left -= boxes;
            }
        }
    }

    Bytes Ftyp() { return Box("ftyp", Cat({ Text("isom"), U32(0) })); }

    // That many empty 8-byte boxes of the type.
    Bytes Empties(uint64_t count, const std::string& type = "free")
    {
        Bytes boxes;
        const Bytes empty = Box(type);
        for (uint64_t box = 0; box < count; ++box)
            boxes.insert(boxes.end(), empty.begin(), empty.end());
        return boxes;
    }

    std::vector<std::string> NamesOf(const std::vector<std::shared_ptr<ISOBMFF::Box>>& boxes)
    {
        std::vector<std::string> names;
        for (const auto& box : boxes)
            names.push_back(box->GetName());
        return names;
    }

    // The first empty box that a parse holding nothing else could not hold.
    constexpr uint64_t kPastBound = Parser::MaxBytesInMemory / Parser::BoxFootprint + 1;
}

Q_DECLARE_METATYPE(Pieces)
Q_DECLARE_METATYPE(Bytes)
Q_DECLARE_METATYPE(std::vector<std::string>)

// A file of more boxes than the parser may hold is refused before the boxes are made, so that it
// costs neither the memory of the tree nor the time of building it.
class ManyBoxesTest : public QObject
{
    Q_OBJECT

private slots:
    void refusedBeforeTheyAreMade_data()
    {
        QTest::addColumn<Pieces>("pieces");
        // A container type that the caller registers again with no factory: a plain box, whose
        // payload stays bytes.
        QTest::addColumn<QString>("plainType");
        // Options of the parse beside skipping the payload of media data.
        QTest::addColumn<uint64_t>("options");
        // How the parse fails, as the message begins; empty when it succeeds.
        QTest::addColumn<QString>("error");
        QTest::addColumn<uint64_t>("madeBoxes");

        const QString tooMany = QStringLiteral("Too many boxes to hold in memory: ");
        const uint64_t perMovie = kPastBound / 100 + 1;
        Pieces spread { { Ftyp(), 0 } };
        for (int movie = 0; movie < 100; ++movie)
            spread.append({ Header(uint32_t(8 + 8 * perMovie), "moov"), perMovie });
        const auto inside = [](const std::string& type) {
            return Pieces { { Cat({ Ftyp(), Header(1, type), U64(16 + 8 * kPastBound) }), kPastBound } };
        };

        QTest::newRow("a top level of more empty boxes than the bound holds")
            << Pieces { { Ftyp(), kPastBound } } << QString() << uint64_t(0) << tooMany << uint64_t(0);
        // Padding that the caller does not read costs no object, however much of it there is.
        QTest::newRow("the same is read where the top level's plain boxes are passed")
            << Pieces { { Ftyp(), kPastBound } } << QString() << uint64_t { Parser::SkipPlainTopLevelBoxes }
            << QString() << kPastBound + 1;
        QTest::newRow("a top level of more empty movie boxes than the bound holds, plain boxes passed")
            << Pieces { { Ftyp(), kPastBound, "moov" } } << QString() << uint64_t { Parser::SkipPlainTopLevelBoxes }
            << tooMany << uint64_t(0);
        QTest::newRow("the same inside a movie box of a 64-bit size, counted with the top level")
            << inside("moov") << QString() << uint64_t(0) << tooMany << uint64_t(0);
        QTest::newRow("the same spread over a hundred movie boxes, counted with the top level")
            << spread << QString() << uint64_t(0) << tooMany << uint64_t(0);
        // Past the bound of one box long before the memory's.
        QTest::newRow("the same inside a meta box, whose own fields come first: counted when it reads its boxes")
            << Pieces { { Cat({ Ftyp(), Header(uint32_t(12 + 8 * kPastBound), "meta"), U32(0) }), kPastBound } }
            << QString() << uint64_t(0) << QStringLiteral("Too many boxes in one box: meta holds more than 10000")
            << uint64_t(2);
        // Of a type that media demuxers do not read as boxes: their nesting check walks the bytes
        // of a plain movie box box by box, minutes under the sanitizers.
        QTest::newRow("a container box that the caller made a plain box holds bytes, not boxes: the file is read")
            << inside("meco") << QStringLiteral("meco") << uint64_t(0) << QString() << uint64_t(2);
        QTest::newRow("a framing fault before the bound is reached keeps its own message")
            << Pieces { { Ftyp(), 1000 }, { Header(5, "free"), kPastBound } } << QString() << uint64_t(0)
            << QStringLiteral("Bad numeric cast") << uint64_t(1001);
    }

    void refusedBeforeTheyAreMade()
    {
        QFETCH(Pieces, pieces);
        QFETCH(QString, plainType);
        QFETCH(uint64_t, options);
        QFETCH(QString, error);
        QFETCH(uint64_t, madeBoxes);
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
        // A parse that reads every one of fifteen million boxes takes minutes under AddressSanitizer;
        // topLevelPlainBoxesPassed reads the same path there, box by box, at a small count.
        if (error.isEmpty() && madeBoxes > kPastBound)
            QSKIP("reads fifteen million boxes: the release build's run");
#endif
#endif

        QTemporaryDir dir;
        const std::string path = dir.filePath("boxes.mp4").toStdString();
        Write(path, pieces);

        Parser parser;
        parser.SetOptions(options);
        if (!plainType.isEmpty())
            parser.RegisterBox(plainType.toStdString(), {});
        const QString failure = ErrorOf([&] { parser.Parse(path); });
        QVERIFY2(error.isEmpty() ? failure.isEmpty() : failure.startsWith(error), qPrintable(failure));
        QCOMPARE(parser.GetBoxCount(), madeBoxes);
    }

    // One box holds at most MaxBoxesInBox boxes at any depth, counted as a media demuxer reads
    // them; the top level has no such bound.
    void boxesInOneBox_data()
    {
        QTest::addColumn<Bytes>("file");
        // The failure's message; empty when the file is read.
        QTest::addColumn<QString>("error");

        constexpr uint64_t bound = Parser::MaxBoxesInBox;
        const QString moovFull = QStringLiteral("Too many boxes in one box: moov holds more than 10000");
        const auto movie = [](const Bytes& payload) { return Cat({ Ftyp(), Box("moov", payload) }); };
        const auto inTrack = [](uint64_t boxes) { return Box("trak", Empties(boxes)); };
        const auto inUserData = [](uint64_t boxes) { return Box("udta", Empties(boxes)); };
        const auto meta = [](uint64_t boxes) { return Cat({ Ftyp(), FullBox("meta", 0, 0, Empties(boxes)) }); };

        QTest::newRow("a movie of as many boxes as the bound") << movie(Empties(bound)) << QString();
        QTest::newRow("a movie of one more") << movie(Empties(bound + 1)) << moovFull;
        QTest::newRow("a track's boxes count in its movie") << movie(inTrack(bound - 1)) << QString();
        QTest::newRow("a track of one more") << movie(inTrack(bound)) << moovFull;
        QTest::newRow("boxes a demuxer reads in user data count too") << movie(inUserData(bound - 1)) << QString();
        QTest::newRow("user data of one more") << movie(inUserData(bound)) << moovFull;
        QTest::newRow("a meta box of as many boxes as the bound, after its own fields") << meta(bound) << QString();
        QTest::newRow("a meta box of one more")
            << meta(bound + 1) << QStringLiteral("Too many boxes in one box: meta holds more than 10000");
        QTest::newRow("every top-level box has a bound of its own")
            << Cat({ movie(Empties(bound)), Box("moov", Empties(bound)) }) << QString();
    }

    void boxesInOneBox()
    {
        QFETCH(Bytes, file);
        QFETCH(QString, error);

        Parser parser;
        const QString failure = ErrorOf([&] { parser.Parse(file); });
        QCOMPARE(failure, error);
    }

    // Where the caller reads none of them, the top-level boxes of types no factory makes are not
    // kept: padding, unknown types, media data. The boxes around them keep their offsets.
    void topLevelPlainBoxesPassed_data()
    {
        QTest::addColumn<uint64_t>("options");
        QTest::addColumn<std::vector<std::string>>("kept");

        const std::vector<std::string> all { "ftyp", "skip", "abcd", "mdat", "wide", "moov" };
        QTest::newRow("kept by default") << uint64_t(0) << all;
        QTest::newRow("kept with media data skipped") << uint64_t { Parser::SkipMdatPayload } << all;
        const std::vector<std::string> made { "ftyp", "moov" };
        QTest::newRow("passed") << uint64_t { Parser::SkipPlainTopLevelBoxes } << made;
        QTest::newRow("passed with media data skipped")
            << uint64_t { Parser::SkipPlainTopLevelBoxes | Parser::SkipMdatPayload } << made;
    }

    void topLevelPlainBoxesPassed()
    {
        QFETCH(uint64_t, options);
        QFETCH(std::vector<std::string>, kept);

        const Bytes head = Cat({ Ftyp(), Empties(1000), Box("skip", Zeros(8)), Box("abcd", Zeros(4)) });
        const Bytes file = Cat({ head, Box("mdat", Zeros(16)), Box("wide"), Box("moov", Box("free")) });
        Parser parser;
        parser.SetOptions(options);
        parser.Parse(file);
        const auto boxes = parser.GetFile()->GetBoxes();
        std::vector<std::string> names = NamesOf(boxes);
        names.erase(std::remove(names.begin(), names.end(), "free"), names.end());
        QCOMPARE(names, kept);
        QCOMPARE(boxes.size(), kept.size() + (kept.size() > 2 ? 1000 : 0));
        const auto moov = std::dynamic_pointer_cast<ISOBMFF::ContainerBox>(boxes.back());
        QVERIFY(moov);
        QCOMPARE(moov->GetOffset(), uint64_t(head.size() + 24 + 8));
        // A box's own padding is kept: only the top level's has no bound.
        QCOMPARE(moov->GetBoxes().size(), std::size_t(1));
        QCOMPARE(parser.GetFile()->GetBoxSize(), uint64_t(file.size()));
        QCOMPARE(parser.GetBoxCount(), uint64_t(1 + 1000 + 2 + 3 + 1));
    }
};

QTEST_GUILESS_MAIN(ManyBoxesTest)
#include "tst_manyboxes.moc"
