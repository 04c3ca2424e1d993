/*
 * Feeds hand-built visual sample entries to sampleEntryColours() and compares the matrix
 * coefficients and the full-range flag it returns with the expected ones. The helpers build from
 * the inside out: a colour record, the colr box around it, then the entry with its fixed fields
 * ahead of the child boxes. Rows whose entry is damaged or holds no usable record expect a
 * default-constructed result.
 */
#include <BoxBytes.h>

#include <videoparser/SampleEntryColours.h>

#include <QTest>

using namespace BoxBytes;
using TavroParser::SampleEntryColours;

Q_DECLARE_METATYPE(BoxBytes::Bytes)
Q_DECLARE_METATYPE(TavroParser::SampleEntryColours)

namespace
{
    // A visual sample entry's payload: its fixed fields, then the child boxes.
    Bytes entry(const Bytes& children) { return Cat({ Zeros(78), children }); }
    // The record takes 11 bytes: the four of its type, three 16-bit fields of which the matrix is
    // the last, and a byte whose top bit is the range flag.
    Bytes nclxRecord(uint16_t matrix, uint8_t rangeByte)
    {
        return Cat({ Text("nclx"), U16(1), U16(1), U16(matrix), U8(rangeByte) });
    }
    Bytes nclx(uint16_t matrix, uint8_t rangeByte) { return Box("colr", nclxRecord(matrix, rangeByte)); }
}

class SampleEntryColoursTest : public QObject
{
    Q_OBJECT

private slots:
    void theSampleEntrySaysItsColours_data()
    {
        QTest::addColumn<Bytes>("payload");
        QTest::addColumn<SampleEntryColours>("colours");

        const Bytes avcC = Box("avcC", Zeros(20));
        const SampleEntryColours none;
        QTest::newRow("BT.709, full range, after the decoder's box")
            << entry(Cat({ avcC, nclx(1, 0x80) })) << SampleEntryColours { 1, true };
        QTest::newRow("BT.601, video range") << entry(nclx(6, 0)) << SampleEntryColours { 6, false };
        QTest::newRow("only the top bit of the last byte is the range")
            << entry(nclx(1, 0x7f)) << SampleEntryColours { 1, false };
        QTest::newRow("no colr box") << entry(Cat({ avcC, Box("pasp", Zeros(8)) })) << none;
        QTest::newRow("an ICC profile says nothing of the matrix")
            << entry(Box("colr", Cat({ Text("prof"), Zeros(16) }))) << none;
        QTest::newRow("an ICC profile, then the nclx record")
            << entry(Cat({ Box("colr", Cat({ Text("prof"), Zeros(16) })), nclx(9, 0x80) }))
            << SampleEntryColours { 9, true };
        // The header claims 83 bytes (8 + 11 + 64) where 19 remain. The record itself is whole,
        // yet nothing may be taken from it.
        QTest::newRow("a colr box longer than what remains")
            << entry(Cat({ Header(8 + 11 + 64, "colr"), nclxRecord(1, 0x80) })) << none;
        QTest::newRow("the four zero bytes that end a QuickTime entry")
            << entry(Cat({ avcC, nclx(7, 0), Zeros(4) })) << SampleEntryColours { 7, false };
        QTest::newRow("a colr box too short for its record") << entry(Box("colr", Text("nclx"))) << none;
        // A well-formed nclx box follows the bad header, here and in the next row: it must stay
        // unread, as the bad size gives no place where a next box would start.
        QTest::newRow("a box larger than the entry ends the search")
            << entry(Cat({ Header(0xffffff00, "avcC"), nclx(1, 0x80) })) << none;
        QTest::newRow("a box size of zero ends the search") << entry(Cat({ Header(0, "avcC"), nclx(1, 0x80) })) << none;
        QTest::newRow("a header cut short") << entry(Bytes { 0, 0, 0 }) << none;
        QTest::newRow("fixed fields cut short") << Zeros(40) << none;
    }

    void theSampleEntrySaysItsColours()
    {
        QFETCH(Bytes, payload);
        QFETCH(SampleEntryColours, colours);

        const SampleEntryColours read = TavroParser::sampleEntryColours(payload);
        QCOMPARE(read.matrixCoefficients, colours.matrixCoefficients);
        QCOMPARE(read.fullRange, colours.fullRange);
    }
};

QTEST_GUILESS_MAIN(SampleEntryColoursTest)
#include "tst_sampleentrycolours.moc"
