#include "BoxBytes.h"
#include "ParsedBoxes.h"

#include <isobmff/Parser.h>

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <fstream>

using namespace BoxBytes;
using ISOBMFF::Parser;

using ParsedBoxes::ErrorOf;

namespace
{
    // Some bytes, then that many empty 8-byte boxes.
    struct Piece
    {
        Bytes bytes;
        uint64_t emptyBoxes = 0;
    };
    using Pieces = QList<Piece>;

    // Written in blocks: a file of millions of boxes takes a moment and no memory.
    void Write(const std::string& path, const Pieces& pieces)
    {
        constexpr uint64_t kBlock = 1 << 16;
        const Bytes empty = Box("free");
        Bytes block;
        for (uint64_t box = 0; box < kBlock; ++box)
            block.insert(block.end(), empty.begin(), empty.end());
        std::ofstream out(path, std::ios::binary);
        for (const Piece& piece : pieces)
        {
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

    // The first empty box that a parse holding nothing else could not hold.
    constexpr uint64_t kPastBound = Parser::MaxBytesInMemory / Parser::BoxFootprint + 1;
}

Q_DECLARE_METATYPE(Pieces)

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
            << Pieces { { Ftyp(), kPastBound } } << QString() << tooMany << uint64_t(0);
        QTest::newRow("the same inside a movie box of a 64-bit size, counted with the top level")
            << inside("moov") << QString() << tooMany << uint64_t(0);
        QTest::newRow("the same spread over a hundred movie boxes, counted with the top level")
            << spread << QString() << tooMany << uint64_t(0);
        QTest::newRow("the same inside a meta box, whose own fields come first: counted when it reads its boxes")
            << Pieces { { Cat({ Ftyp(), Header(uint32_t(12 + 8 * kPastBound), "meta"), U32(0) }), kPastBound } }
            << QString() << tooMany << uint64_t(2);
        // Of a type that media demuxers do not read as boxes: their nesting check walks the bytes
        // of a plain movie box box by box, minutes under the sanitizers.
        QTest::newRow("a container box that the caller made a plain box holds bytes, not boxes: the file is read")
            << inside("meco") << QStringLiteral("meco") << QString() << uint64_t(2);
        QTest::newRow("a framing fault before the bound is reached keeps its own message")
            << Pieces { { Ftyp(), 1000 }, { Header(5, "free"), kPastBound } } << QString()
            << QStringLiteral("Bad numeric cast") << uint64_t(1001);
    }

    void refusedBeforeTheyAreMade()
    {
        QFETCH(Pieces, pieces);
        QFETCH(QString, plainType);
        QFETCH(QString, error);
        QFETCH(uint64_t, madeBoxes);

        QTemporaryDir dir;
        const std::string path = dir.filePath("boxes.mp4").toStdString();
        Write(path, pieces);

        Parser parser;
        if (!plainType.isEmpty())
            parser.RegisterBox(plainType.toStdString(), {});
        const QString failure = ErrorOf([&] { parser.Parse(path); });
        QVERIFY2(error.isEmpty() ? failure.isEmpty() : failure.startsWith(error), qPrintable(failure));
        QCOMPARE(parser.GetBoxCount(), madeBoxes);
    }
};

QTEST_GUILESS_MAIN(ManyBoxesTest)
#include "tst_manyboxes.moc"
