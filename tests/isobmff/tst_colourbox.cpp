/*
 * Checks how a colour box is parsed and described, depending on the four-character colour type at
 * its start. Each row wraps a payload in a colr box inside a movie, parses it, and compares the
 * getters and the printed description. A type selects one of three outcomes: nclx gives coded
 * fields, rICC and prof give a profile, and other types keep their bytes as raw data. A second
 * table checks that payloads too short for their type are refused.
 */
#include "ParsedBoxes.h"

#include <isobmff/COLR.h>

#include <QTest>

using namespace BoxBytes;
using namespace ParsedBoxes;

Q_DECLARE_METATYPE(Bytes)

namespace
{
    // Builds the shortest complete nclx payload: 4 + 2 + 2 + 2 + 1 = 11 bytes. The three numbers
    // differ from one another so that swapped fields would show up.
    Bytes Nclx(uint8_t flagByte) { return Cat({ Text("nclx"), U16(1), U16(13), U16(6), U8(flagByte) }); }
}

class ColourBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void colr_data()
    {
        QTest::addColumn<Bytes>("payload");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("coded"); // the nclx fields 1, 13, 6 were read
        QTest::addColumn<bool>("fullRange");
        QTest::addColumn<Bytes>("profile");
        QTest::addColumn<Bytes>("raw");
        QTest::addColumn<QStringList>("properties"); // the description's property lines

        // Values are aligned to the longest label, which is why these lines have wide gaps and
        // those of the other types do not.
        const auto nclxLines = [](const QString& flag) {
            return QStringList { "Colour type:              nclx", "Colour primaries:         1",
                                 "Transfer characteristics: 13", "Matrix coefficients:      6",
                                 "Full range flag:          " + flag };
        };
        QTest::newRow("nclx full range") << Nclx(0x80) << "nclx" << true << true << Bytes {} << Bytes {}
                                         << nclxLines("yes");
        // Only the top bit of the last byte is the flag. 0x7F sets the seven others, and the range
        // must still read as not full.
        QTest::newRow("nclx reserved bits only")
            << Nclx(0x7F) << "nclx" << true << false << Bytes {} << Bytes {} << nclxLines("no");
        // The extra byte is dropped, not kept as raw data, and does not make the box invalid.
        QTest::newRow("nclx with a surplus byte")
            << Cat({ Nclx(0), U8(9) }) << "nclx" << true << false << Bytes {} << Bytes {} << nclxLines("no");
        QTest::newRow("rICC profile") << Cat({ Text("rICC"), Bytes { 0x0A, 0xFF, 0x00 } }) << "rICC" << false << false
                                      << Bytes { 0x0A, 0xFF, 0x00 } << Bytes {}
                                      << QStringList { "Colour type: rICC", "ICC profile: 0A FF 00" };
        // A profile of no bytes is valid. Its line is still printed, ending in the space after the
        // colon.
        QTest::newRow("empty prof") << Text("prof") << "prof" << false << false << Bytes {} << Bytes {}
                                    << QStringList { "Colour type: prof", "ICC profile: " };
        QTest::newRow("nclc kept raw") << Cat({ Text("nclc"), U16(1), U16(1), U16(1) }) << "nclc" << false << false
                                       << Bytes {} << Cat({ U16(1), U16(1), U16(1) })
                                       << QStringList { "Colour type: nclc" };
        // Types are compared with case, so this is an unknown type, and its 2 bytes, too few for
        // nclx, cause no error.
        QTest::newRow("upper-case NCLX kept raw") << Cat({ Text("NCLX"), U16(1) }) << "NCLX" << false << false
                                                  << Bytes {} << U16(1) << QStringList { "Colour type: NCLX" };
    }

    void colr()
    {
        QFETCH(Bytes, payload);
        QFETCH(QString, type);
        QFETCH(bool, coded);
        QFETCH(bool, fullRange);
        QFETCH(Bytes, profile);
        QFETCH(Bytes, raw);
        QFETCH(QStringList, properties);

        const auto colr = ParseInMoov<ISOBMFF::COLR>(Box("colr", payload), "colr");
        QVERIFY(colr);
        QCOMPARE(QString::fromStdString(colr->GetColourType()), type);
        // Fields that the type does not carry must read as 0, so no row can pass on leftover
        // values.
        QCOMPARE(colr->GetColourPrimaries(), uint16_t(coded ? 1 : 0));
        QCOMPARE(colr->GetTransferCharacteristics(), uint16_t(coded ? 13 : 0));
        QCOMPARE(colr->GetMatrixCoefficients(), uint16_t(coded ? 6 : 0));
        QCOMPARE(colr->GetFullRangeFlag(), fullRange);
        QCOMPARE(colr->GetICCProfile(), profile);
        QCOMPARE(colr->GetData(), raw);

        // Comparing the whole text also catches lines that should not be there, such as an empty
        // profile line on a raw type.
        QStringList expected { "[ colr ]", "{" };
        for (const QString& line : properties)
            expected << "    - " + line;
        expected << "}";
        QCOMPARE(QString::fromStdString(colr->ToString()), expected.join('\n'));
    }

    void truncated_data()
    {
        QTest::addColumn<Bytes>("payload");

        QTest::newRow("under 4 bytes") << Text("ncl");
        // This is one byte short of the 11 that nclx needs: the three numbers are complete, but
        // the flag byte is absent.
        QTest::newRow("nclx of 10 bytes") << Cat({ Text("nclx"), U16(1), U16(1), U16(1) });
    }

    void truncated()
    {
        QFETCH(Bytes, payload);
        QCOMPARE(ParseErrorInMoov(Box("colr", payload)), QStringLiteral("Invalid read - Not enough data available"));
    }
};

QTEST_APPLESS_MAIN(ColourBoxTest)
#include "tst_colourbox.moc"
