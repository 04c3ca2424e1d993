/*
 * Feeds hand-built stss and stts boxes to the parser and checks the entries, the printed text and
 * the failure on payloads too short for their count. A table row gives the bytes after version and
 * flags, the expected numbers and the expected error. The table-driven tests parse the same box
 * twice: first for the error text, where a row that expects an error stops, then for the typed box
 * whose entries are compared.
 */
#include "ParsedBoxes.h"

#include <isobmff/STSS.h>
#include <isobmff/STTS.h>

#include <QTest>

using namespace BoxBytes;
using namespace ParsedBoxes;

Q_DECLARE_METATYPE(Bytes)

namespace
{
    const QString Truncated = QStringLiteral("Invalid read - Not enough data available");
}

class SampleTableBoxesTest : public QObject
{
    Q_OBJECT

private slots:
    void stss_data()
    {
        QTest::addColumn<Bytes>("body");
        QTest::addColumn<QList<uint>>("numbers");
        QTest::addColumn<QString>("error");

        QTest::newRow("empty") << U32(0) << QList<uint> {} << "";
        QTest::newRow("three") << Cat({ U32(3), U32(1), U32(31), U32(61) }) << QList<uint> { 1, 31, 61 } << "";
        // The count bounds the reading: one entry is taken, and the 3 bytes left over raise no
        // error.
        QTest::newRow("surplus ignored") << Cat({ U32(1), U32(9), Zeros(3) }) << QList<uint> { 9 } << "";
        QTest::newRow("cut inside an entry") << Cat({ U32(2), U32(1), U16(0) }) << QList<uint> {} << Truncated;
        // The count claims 4294967295 entries of 4 bytes, about 17 GB, over a body that holds 8
        // bytes of them. The ordinary read error is expected, so a failed allocation with another
        // message would fail the row.
        QTest::newRow("huge count over two entries")
            << Cat({ U32(0xFFFFFFFF), U32(1), U32(2) }) << QList<uint> {} << Truncated;
    }

    void stss()
    {
        QFETCH(Bytes, body);
        QFETCH(QList<uint>, numbers);
        QFETCH(QString, error);

        const Bytes box = FullBox("stss", 0, 0, body);
        QCOMPARE(ParseErrorInMoov(box), error);
        if (!error.isEmpty())
            return;
        const auto stss = ParseInMoov<ISOBMFF::STSS>(box, "stss");
        QVERIFY(stss);
        // Compared before the loop, which runs to the expected size, so that no index passes the
        // end of the table.
        QCOMPARE(stss->GetEntryCount(), std::size_t(numbers.size()));
        for (qsizetype i = 0; i < numbers.size(); ++i)
            QCOMPARE(stss->GetSampleNumber(std::size_t(i)), numbers[i]);
    }

    void stssDescription()
    {
        const auto stss = ParseInMoov<ISOBMFF::STSS>(FullBox("stss", 0, 0, Cat({ U32(2), U32(1), U32(31) })), "stss");
        QVERIFY(stss);
        QCOMPARE(stss->ToString(),
                 Lines({ "[ stss ]", "{", "    - Version:       0", "    - Flags:         0x00000000",
                         "    - Sample Number: 1", "    - Sample Number: 31", "}" }));
    }

    void stts_data()
    {
        QTest::addColumn<Bytes>("body");
        // Pairs laid flat: a run's sample count at an even place, its offset at the odd place
        // after it.
        QTest::addColumn<QList<uint>>("countsAndOffsets");
        QTest::addColumn<QString>("error");

        QTest::newRow("empty") << U32(0) << QList<uint> {} << "";
        QTest::newRow("one run") << Cat({ U32(1), U32(250), U32(512) }) << QList<uint> { 250, 512 } << "";
        QTest::newRow("two runs, surplus ignored")
            << Cat({ U32(2), U32(1), U32(2), U32(3), U32(4), Zeros(5) }) << QList<uint> { 1, 2, 3, 4 } << "";
        // An entry takes 8 bytes; the sample count 250 is there and the offset is missing.
        QTest::newRow("cut inside an entry") << Cat({ U32(1), U32(250) }) << QList<uint> {} << Truncated;
        QTest::newRow("huge count over two entries")
            << Cat({ U32(0xFFFFFFFF), Zeros(16) }) << QList<uint> {} << Truncated;
        // The read fails at the entry count itself, whereas a count of 0 is a valid empty table.
        QTest::newRow("no count") << Bytes {} << QList<uint> {} << Truncated;
    }

    void stts()
    {
        QFETCH(Bytes, body);
        QFETCH(QList<uint>, countsAndOffsets);
        QFETCH(QString, error);

        const Bytes box = FullBox("stts", 0, 0, body);
        QCOMPARE(ParseErrorInMoov(box), error);
        if (!error.isEmpty())
            return;
        const auto stts = ParseInMoov<ISOBMFF::STTS>(box, "stts");
        QVERIFY(stts);
        QCOMPARE(stts->GetEntryCount(), std::size_t(countsAndOffsets.size() / 2));
        for (std::size_t i = 0; i < stts->GetEntryCount(); ++i)
        {
            // For the row { 1, 2, 3, 4 }, i = 1 reads places 2 and 3: a count of 3 and an offset
            // of 4.
            QCOMPARE(stts->GetSampleCount(i), countsAndOffsets[qsizetype(2 * i)]);
            QCOMPARE(stts->GetSampleOffset(i), countsAndOffsets[qsizetype(2 * i + 1)]);
        }
    }

    void sttsDescription()
    {
        const auto stts =
            ParseInMoov<ISOBMFF::STTS>(FullBox("stts", 0, 0, Cat({ U32(1), U32(250), U32(512) })), "stts");
        QVERIFY(stts);
        // An entry prints as two lines, count before offset, where an stss entry prints as one.
        QCOMPARE(stts->ToString(),
                 Lines({ "[ stts ]", "{", "    - Version:       0", "    - Flags:         0x00000000",
                         "    - Sample Count:  250", "    - Sample Offset: 512", "}" }));
    }
};

QTEST_APPLESS_MAIN(SampleTableBoxesTest)
#include "tst_sampletableboxes.moc"
