/*
 * Checks how the HEVC decoder configuration box, hvcC, is read, described and copied. Record,
 * NalUnit and Array assemble a payload from the fixed part inward, and Parse wraps it in an hvcC
 * box inside a moov before reading it. The table-driven tests vary the packed bit fields and the
 * declared counts, including payloads that end too early. The remaining ones look at single arrays
 * and units, the full text output and the handling of null pointers.
 */
#include "ParsedBoxes.h"

#include <isobmff/HVCC.h>

#include <QTest>

using namespace BoxBytes;
using namespace ParsedBoxes;
using ISOBMFF::HVCC;

// Needed for the Bytes columns of the data tables below.
Q_DECLARE_METATYPE(Bytes)

namespace
{
    const QString Truncated = QStringLiteral("Invalid read - Not enough data available");

    // The 23 bytes of the fixed part: the reserved bits of every byte set, as writers store them.
    Bytes Record(uint8_t arrayCount, uint8_t profile = 0x61, const Bytes& constraints = Zeros(6), uint8_t layout = 0x0F)
    {
        // The packed values carry set reserved bits in front of the real field: 0xF001 holds 1 in
        // its low 12 bits, 0xFD holds 1 in its low 2, and 0xFA and 0xF9 hold 2 and 1 in their low
        // 3. A reader that forgets a mask returns visibly wrong numbers.
        return Cat({ U8(1), U8(profile), U32(0x60000000), constraints, U8(93), U16(0xF001), U8(0xFD), U8(0xFD),
                     U8(0xFA), U8(0xF9), U16(25), U8(layout), U8(arrayCount) });
    }

    // A 16-bit length goes before the data, so a unit can hold at most 65535 bytes here.
    Bytes NalUnit(const Bytes& data) { return Cat({ U16(uint16_t(data.size())), data }); }

    // The count is written as given and not derived from the units, which lets the tests declare
    // more units than follow.
    Bytes Array(uint8_t header, uint16_t count, const Bytes& units) { return Cat({ U8(header), U16(count), units }); }

    // Returns the parsed box; payloads expected to fail go through ParseErrorInMoov instead.
    std::shared_ptr<HVCC> Parse(const Bytes& payload) { return ParseInMoov<HVCC>(Box("hvcC", payload), "hvcC"); }
}

class HevcConfigBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void fixedPart_data()
    {
        QTest::addColumn<uint8_t>("profile");
        QTest::addColumn<Bytes>("constraints");
        QTest::addColumn<uint8_t>("layout");
        QTest::addColumn<QList<uint>>("expected"); // space, tier, IDC, constant rate, layers, nested, length size
        QTest::addColumn<quint64>("constraintFlags");

        // 0x61 is 01 1 00001: space 1, tier 1, IDC 1. 0x0F is 00 001 1 11: constant rate 0, one
        // layer, nested, length size 3.
        QTest::newRow("profile 0x61, layout 0x0F")
            << uint8_t(0x61) << Zeros(6) << uint8_t(0x0F) << QList<uint> { 1, 1, 1, 0, 1, 1, 3 } << 0ULL;
        // The constraint flags are 48 bits, high byte first, so 0x90 in the first of the six bytes
        // lands in bits 40 to 47. 0xC0 sets only the two constant rate bits.
        QTest::newRow("high constraint word") << uint8_t(0x01) << Cat({ U8(0x90), Zeros(5) }) << uint8_t(0xC0)
                                              << QList<uint> { 0, 0, 1, 3, 0, 0, 0 } << 0x900000000000ULL;
        // 0xDF is 11 0 11111 and 0x3B is 00 111 0 11, which fills fields to their maximum beside
        // zero ones. The low word has its top bit set, so widening it as a signed number would
        // show up as extra high bits.
        QTest::newRow("low constraint word") << uint8_t(0xDF) << Cat({ U16(0), U32(0xB0000001) }) << uint8_t(0x3B)
                                             << QList<uint> { 3, 0, 31, 0, 7, 0, 3 } << 0xB0000001ULL;
    }

    void fixedPart()
    {
        QFETCH(uint8_t, profile);
        QFETCH(Bytes, constraints);
        QFETCH(uint8_t, layout);
        QFETCH(QList<uint>, expected);
        QFETCH(quint64, constraintFlags);

        // An array count of 0 keeps this test to the fixed part alone.
        const auto hvcc = Parse(Record(0, profile, constraints, layout));
        QVERIFY(hvcc);
        QCOMPARE(hvcc->GetConfigurationVersion(), uint8_t(1));
        QCOMPARE(QList<uint>({ hvcc->GetGeneralProfileSpace(), hvcc->GetGeneralTierFlag(), hvcc->GetGeneralProfileIDC(),
                               hvcc->GetConstantFrameRate(), hvcc->GetNumTemporalLayers(), hvcc->GetTemporalIdNested(),
                               hvcc->GetLengthSizeMinusOne() }),
                 expected);
        QCOMPARE(hvcc->GetGeneralProfileCompatibilityFlags(), uint32_t(0x60000000));
        QCOMPARE(hvcc->GetGeneralConstraintIndicatorFlags(), constraintFlags);
        QCOMPARE(hvcc->GetGeneralLevelIDC(), uint8_t(93));
        // Reserved bits are dropped.
        QCOMPARE(hvcc->GetMinSpatialSegmentationIDC(), uint16_t(1));
        QCOMPARE(hvcc->GetParallelismType(), uint8_t(1));
        QCOMPARE(hvcc->GetChromaFormat(), uint8_t(1));
        QCOMPARE(hvcc->GetBitDepthLumaMinus8(), uint8_t(2));
        QCOMPARE(hvcc->GetBitDepthChromaMinus8(), uint8_t(1));
        QCOMPARE(hvcc->GetAvgFrameRate(), uint16_t(25));
        QVERIFY(hvcc->GetArrays().empty());
    }

    void arrays_data()
    {
        QTest::addColumn<Bytes>("payload");
        QTest::addColumn<QList<int>>("unitsPerArray");
        QTest::addColumn<QString>("error");

        // 0xA0 sets the completeness bit and type 32; 0x21 in the next line is type 33 without it.
        // The second array also holds an empty unit, which must still be counted.
        const Bytes vps = Array(0xA0, 1, NalUnit({ 0x40, 0x01 }));
        const Bytes sps = Array(0x21, 2, Cat({ NalUnit({ 0x42 }), NalUnit({}) }));
        QTest::newRow("no arrays") << Record(0) << QList<int> {} << "";
        QTest::newRow("count matches") << Cat({ Record(2), vps, sps }) << QList<int> { 1, 2 } << "";
        // An array count that is too high is tolerated: reading stops when the payload ends. A
        // unit count that is too high is an error, as the rows below show.
        QTest::newRow("count overstated stops at the end") << Cat({ Record(3), vps, sps }) << QList<int> { 1, 2 } << "";
        // Once the declared number of arrays is read, what is left over is ignored and not taken
        // for another array.
        QTest::newRow("surplus bytes after the last array")
            << Cat({ Record(1), vps, Zeros(3) }) << QList<int> { 1 } << "";
        QTest::newRow("array with no units") << Cat({ Record(1), Array(0x22, 0, {}) }) << QList<int> { 0 } << "";
        QTest::newRow("unit count beyond the payload")
            << Cat({ Record(1), Array(0x20, 2, NalUnit({ 0x40 })) }) << QList<int> {} << Truncated;
        // The largest 16-bit count with only one empty unit behind it must end in the ordinary
        // read error.
        QTest::newRow("huge unit count") << Cat({ Record(1), Array(0x20, 0xFFFF, NalUnit({})) }) << QList<int> {}
                                         << Truncated;
        // An array header takes 3 bytes, one for the type and two for the count; only 2 are
        // present.
        QTest::newRow("cut inside an array header") << Cat({ Record(1), U16(0xA000) }) << QList<int> {} << Truncated;
        // The unit announces 4 bytes of data but 2 follow.
        QTest::newRow("cut inside a unit")
            << Cat({ Record(1), Array(0x20, 1, Cat({ U16(4), U16(0) })) }) << QList<int> {} << Truncated;
        Bytes shortRecord = Record(0);
        // Drops the array count, the last byte of the fixed part, leaving 22 of 23 bytes.
        shortRecord.pop_back();
        QTest::newRow("fixed part of 22 bytes") << shortRecord << QList<int> {} << Truncated;
    }

    void arrays()
    {
        QFETCH(Bytes, payload);
        QFETCH(QList<int>, unitsPerArray);
        QFETCH(QString, error);

        // The payload is parsed once for its error and, when none is expected, a second time for
        // the box. Rows that expect an error stop after this check, so their unit lists are not
        // compared.
        QCOMPARE(ParseErrorInMoov(Box("hvcC", payload)), error);
        if (!error.isEmpty())
            return;
        const auto hvcc = Parse(payload);
        QVERIFY(hvcc);
        QList<int> units;
        for (const auto& array : hvcc->GetArrays())
            units << int(array->GetNALUnits().size());
        QCOMPARE(units, unitsPerArray);
    }

    void arrayAndUnitFields()
    {
        // 0xE0 is 1 1 100000: the completeness bit, a set reserved bit that must not leak into the
        // type, and type 32. The second array has no units but is still kept.
        const auto hvcc = Parse(
            Cat({ Record(2), Array(0xE0, 2, Cat({ NalUnit({}), NalUnit({ 0x0A, 0xFF }) })), Array(0x21, 0, {}) }));
        QVERIFY(hvcc);
        const auto arrays = hvcc->GetArrays();
        QCOMPARE(arrays.size(), std::size_t(2));
        QVERIFY(arrays[0]->GetArrayCompleteness());
        QCOMPARE(arrays[0]->GetNALUnitType(), uint8_t(32));
        QVERIFY(!arrays[1]->GetArrayCompleteness());
        QCOMPARE(arrays[1]->GetNALUnitType(), uint8_t(33));
        QVERIFY(arrays[0]->GetNALUnits()[0]->GetData().empty());
        QCOMPARE(arrays[0]->GetNALUnits()[1]->GetData(), Bytes({ 0x0A, 0xFF }));

        // Copies share the arrays and units.
        const HVCC copy = *hvcc;
        // The pointers are equal, so copying the box is shallow: a change made to an array through
        // one copy is seen through the other.
        QCOMPARE(copy.GetArrays()[0], arrays[0]);
    }

    void description()
    {
        const auto hvcc =
            Parse(Cat({ Record(1), Array(0xE0, 2, Cat({ NalUnit({}), NalUnit({ 0x0A, 0xFF, 0x00 }) })) }));
        QVERIFY(hvcc);
        // Pins the exact layout. The arrays follow in a second brace block after the fields, an
        // array's units do the same one level deeper, and an empty unit keeps the space after
        // "Data:".
        QCOMPARE(hvcc->ToString(),
                 Lines({ "[ hvcC ]",
                         "{",
                         "    - Configuration version:               1",
                         "    - General profile space:               1",
                         "    - General tier flag:                   0x01",
                         "    - General profile IDC:                 1",
                         "    - General profile compatibility flags: 0x60000000",
                         "    - General constraint indicator flags:  0x0000000000000000",
                         "    - General level IDC:                   93",
                         "    - Min spacial segmentation IDC:        1",
                         "    - Parallelism type:                    1",
                         "    - Chroma format:                       1",
                         "    - Bit depth luma minus 8:              2",
                         "    - Bit depth chroma minus 8:            1",
                         "    - Avg frame rate:                      25",
                         "    - Constant frame rate:                 0",
                         "    - Num temporal layers:                 1",
                         "    - Temporal id nested:                  1",
                         "    - Length size minus one:               3",
                         "    - Arrays:                              1",
                         "}",
                         "{",
                         "    [ Array ]",
                         "    {",
                         "        - Array completeness: yes",
                         "        - NAL unit type:      32",
                         "        - NAL units:          2",
                         "    }",
                         "    {",
                         "        [ NALUnit ]",
                         "        {",
                         "            - Data: ",
                         "            - Size: 0",
                         "        }",
                         "        [ NALUnit ]",
                         "        {",
                         "            - Data: 0A FF 00",
                         "            - Size: 3",
                         "        }",
                         "    }",
                         "}" }));
    }

    void addersIgnoreEmptyPointers()
    {
        HVCC hvcc;
        // Null pointers are dropped on entry, so code that walks the arrays or units, as the loops
        // above do, needs no null checks.
        hvcc.AddArray(nullptr);
        QVERIFY(hvcc.GetArrays().empty());
        HVCC::Array array;
        array.AddNALUnit(nullptr);
        QVERIFY(array.GetNALUnits().empty());
    }
};

QTEST_APPLESS_MAIN(HevcConfigBoxTest)
#include "tst_hevcconfigbox.moc"
