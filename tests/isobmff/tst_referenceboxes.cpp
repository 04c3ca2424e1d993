/*
 * Builds dref, url, urn, schm and frma boxes byte by byte and checks what the ISOBMFF parser makes
 * of them: the values it keeps, the text it prints and the error it raises on short payloads. The
 * box helpers lay out the bytes, ParseInMoov or ParseAndFind brings back the parsed box as its own
 * type, and a null result ends a test before the box is used. Tables pair input bytes with
 * expected results, and no state passes from one test to the next.
 */
#include "ParsedBoxes.h"

#include <isobmff/DREF.h>
#include <isobmff/FRMA.h>
#include <isobmff/SCHM.h>
#include <isobmff/URL.h>
#include <isobmff/URN.h>

#include <QTest>

using namespace BoxBytes;
using namespace ParsedBoxes;

Q_DECLARE_METATYPE(Bytes)

namespace
{
    // Rows compare the whole message, so rewording the parser's error fails them.
    const QString Truncated = QStringLiteral("Invalid read - Not enough data available");
}

class ReferenceBoxesTest : public QObject
{
    Q_OBJECT

private slots:
    void drefEntries_data()
    {
        QTest::addColumn<Bytes>("body");
        QTest::addColumn<QStringList>("entries");

        const Bytes selfContained = FullBox("url ", 0, 1);
        // The count field does not steer the reading: entries are taken until the payload ends. A
        // count of 1 still gives two boxes, and a count of 2 over one box gives one, without an
        // error.
        QTest::newRow("count 1 over two entries")
            << Cat({ U32(1), selfContained, FullBox("url ", 0, 0, CString("a")) }) << QStringList { "url ", "url " };
        QTest::newRow("count 2 over one entry") << Cat({ U32(2), selfContained }) << QStringList { "url " };
        QTest::newRow("no entries") << U32(0) << QStringList {};
        // An entry of a type unknown to the parser keeps its place in the list under its own four
        // characters.
        QTest::newRow("urn and an unregistered entry")
            << Cat({ U32(2), FullBox("urn ", 0, 0, CString("n")), Box("xxxx") }) << QStringList { "urn ", "xxxx" };
    }

    void drefEntries()
    {
        QFETCH(Bytes, body);
        QFETCH(QStringList, entries);

        const auto dref = ParseInMoov<ISOBMFF::DREF>(FullBox("dref", 0, 0, body), "dref");
        QVERIFY(dref);
        QStringList names;
        for (const auto& box : dref->GetBoxes())
            names << QString::fromStdString(box->GetName());
        QCOMPARE(names, entries);
    }

    void entriesKeepVersionAndFlagsOnly()
    {
        const Bytes body =
            Cat({ U32(2), FullBox("url ", 0, 1), FullBox("urn ", 2, 0, Cat({ CString("name"), CString("loc") })) });
        const auto dref = ParseInMoov<ISOBMFF::DREF>(FullBox("dref", 0, 0, body), "dref");
        QVERIFY(dref);

        const auto url = std::dynamic_pointer_cast<ISOBMFF::URL>(dref->GetBox("url "));
        const auto urn = std::dynamic_pointer_cast<ISOBMFF::URN>(dref->GetBox("urn "));
        QVERIFY(url && urn);
        QCOMPARE(url->GetFlags(), uint32_t(1));
        QCOMPARE(urn->GetVersion(), uint8_t(2));
        // The payload held the strings "name" and "loc"; the box drops them instead of keeping
        // them as raw data.
        QVERIFY(urn->GetData().empty());
        // moov header 8, dref header 12, entry count 4: the first entry starts at 24.
        QCOMPARE(url->GetOffset(), uint64_t(24));
        // The url entry is 8 bytes of header and 4 of version and flags, so the next one begins at
        // 24 + 12 = 36.
        QCOMPARE(urn->GetOffset(), uint64_t(36));
    }

    void drefDescription()
    {
        const auto dref =
            ParseInMoov<ISOBMFF::DREF>(FullBox("dref", 0, 0, Cat({ U32(1), FullBox("url ", 0, 1) })), "dref");
        QVERIFY(dref);
        // Entries print in a second brace block, indented by four. The name keeps its trailing
        // space, hence the two spaces before the bracket in "[ url  ]".
        QCOMPARE(dref->ToString(),
                 Lines({ "[ dref ]", "{", "    - Version: 0", "    - Flags:   0x00000000", "}", "{", "    [ url  ]",
                         "    {", "        - Version: 0", "        - Flags:   0x00000001", "    }", "}" }));
    }

    void addBoxIgnoresEmptyPointer()
    {
        ISOBMFF::DREF dref;
        dref.AddBox(nullptr);
        QVERIFY(dref.GetBoxes().empty());
        dref.AddBox(std::make_shared<ISOBMFF::URL>());
        const ISOBMFF::DREF copy = dref;
        // Shared pointers are compared, so equality means that both hold the same url object:
        // copying a DREF does not clone its entries.
        QCOMPARE(copy.GetBoxes().front(), dref.GetBoxes().front());
    }

    void schm_data()
    {
        QTest::addColumn<Bytes>("file");
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("error");

        // Rows carry a whole file because the brand in ftyp, which comes ahead of moov, decides
        // how the uri is read.
        const auto inMoov = [](uint32_t flags, const Bytes& rest, const std::string& brand = "isom") {
            return Cat(
                { Ftyp(brand), Box("moov", FullBox("schm", 0, flags, Cat({ Text("cenc"), U32(0x10000), rest }))) });
        };
        // The uri bytes are present, yet the result stays empty: the flag decides, not what is
        // left of the payload.
        QTest::newRow("no flag leaves the uri unread") << inMoov(0, CString("http://x")) << ""
                                                       << "";
        QTest::newRow("flag reads a terminated uri") << inMoov(1, CString("http://x")) << "http://x"
                                                     << "";
        // Under this brand the first byte is a length: 3, then "abc", with no terminating zero.
        QTest::newRow("flag under qt reads Pascal") << inMoov(1, Cat({ U8(3), Text("abc") }), "qt  ") << "abc"
                                                    << "";
        QTest::newRow("flag without uri") << inMoov(1, {}) << "" << Truncated;
        QTest::newRow("flag with unterminated uri") << inMoov(1, Text("http")) << "" << Truncated;
        // Version and flags take 4 bytes and the scheme type 4; the 2 that follow are half a
        // scheme version, so the payload has 10 bytes where 12 are needed.
        QTest::newRow("cut before the version")
            << Cat({ Ftyp("isom"), Box("moov", FullBox("schm", 0, 0, Cat({ Text("cenc"), U16(1) }))) }) << ""
            << Truncated;
    }

    void schm()
    {
        QFETCH(Bytes, file);
        QFETCH(QString, uri);
        QFETCH(QString, error);

        std::shared_ptr<ISOBMFF::SCHM> schm;
        // The pointer is set inside the lambda and stays null when the parse throws, so rows that
        // expect an error must stop before it is used.
        QCOMPARE(ErrorOf([&] { schm = ParseAndFind<ISOBMFF::SCHM>(file, { "moov", "schm" }); }), error);
        if (!error.isEmpty())
            return;
        QVERIFY(schm);
        QCOMPARE(schm->GetSchemeType(), std::string("cenc"));
        QCOMPARE(schm->GetSchemeVersion(), uint32_t(0x10000));
        QCOMPARE(QString::fromStdString(schm->GetSchemeURI()), uri);
    }

    void schmDescription()
    {
        const auto schm = ParseInMoov<ISOBMFF::SCHM>(FullBox("schm", 0, 0, Cat({ Text("cbcs"), U32(1) })), "schm");
        QVERIFY(schm);
        QCOMPARE(schm->ToString(),
                 Lines({ "[ schm ]", "{", "    - Version:        0", "    - Flags:          0x00000000",
                         "    - Scheme type:    cbcs", "    - Scheme version: 1", "    - Scheme URI:     ", "}" }));
    }

    void frma()
    {
        // The four zero bytes after the format are surplus: they neither raise an error nor show
        // up as data.
        const auto frma = ParseInMoov<ISOBMFF::FRMA>(Box("frma", Cat({ Text("avc1"), Zeros(4) })), "frma");
        QVERIFY(frma);
        QCOMPARE(frma->GetDataFormat(), std::string("avc1"));
        QVERIFY(frma->GetData().empty());
        QCOMPARE(frma->ToString(), Lines({ "[ frma ]", "{", "    - Data format: avc1", "}" }));
    }

    void truncatedPayloads_data()
    {
        QTest::addColumn<Bytes>("box");

        QTest::newRow("frma under 4 bytes") << Box("frma", Text("avc"));
        // Version and flags plus 2 bytes make 6, short of the 8 that include the entry count.
        QTest::newRow("dref under 8 bytes") << FullBox("dref", 0, 0, U16(0));
        // Here the dref's own fields are complete. The nested entry is what fails, with 2 bytes
        // where version and flags need 4, and its error must come out of the outer parse.
        QTest::newRow("url under 4 bytes") << FullBox("dref", 0, 0, Cat({ U32(1), Box("url ", U16(0)) }));
        QTest::newRow("urn under 4 bytes") << FullBox("dref", 0, 0, Cat({ U32(1), Box("urn ") }));
        QTest::newRow("schm under 12 bytes") << FullBox("schm", 0, 0, Text("cenc"));
    }

    void truncatedPayloads()
    {
        QFETCH(Bytes, box);
        QCOMPARE(ParseErrorInMoov(box), Truncated);
    }
};

// No application object is made; the tests need no event loop.
QTEST_APPLESS_MAIN(ReferenceBoxesTest)
#include "tst_referenceboxes.moc"
