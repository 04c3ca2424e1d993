/*
 * Builds small image files byte by byte, parses them and checks the fields that the item
 * information boxes infe, iinf and pitm end up with. Qt Test runs the private slots as tests, and
 * a slot ending in _data supplies the rows for the slot named without that suffix. Box builders
 * feed InMeta, which yields a complete file, and ParseAndFind then follows a path of box names to
 * the typed box. Rows that expect an error stop once the message has been compared, since no box
 * was assigned.
 */
#include "ParsedBoxes.h"

#include <isobmff/IINF.h>
#include <isobmff/META.h>
#include <isobmff/PITM.h>

#include <QTest>

using namespace BoxBytes;
using namespace ParsedBoxes;
using ISOBMFF::INFE;

// addColumn and QFETCH pass values through Qt's metatype system, which has to know Bytes. The
// macro must stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Bytes)

namespace
{
    const QString Truncated = QStringLiteral("Invalid read - Not enough data available");

    // A file whose meta box holds the box, optionally after an ftyp of the given brand.
    Bytes InMeta(const Bytes& box, const std::string& brand = "heic")
    {
        // The brand affects how infe strings are read: under "qt  " they start with a length byte,
        // under "heic" they end with a zero byte.
        return Cat({ Ftyp(brand), FullBox("meta", 0, 0, box) });
    }

    Bytes Infe(uint8_t version, const Bytes& body) { return FullBox("infe", version, 0, body); }
}

class ItemInfoBoxesTest : public QObject
{
    Q_OBJECT

private slots:
    void infe_data()
    {
        QTest::addColumn<Bytes>("file");
        QTest::addColumn<QStringList>("values"); // ID, protection, type, name, content type, encoding, URI type
        QTest::addColumn<QString>("error");

        // Version 0 has no item type, so the third value stays empty and the strings after the
        // protection index are name, content type and encoding.
        QTest::newRow("version 0") << InMeta(
            Infe(0, Cat({ U16(7), U16(1), CString("exif"), CString("text/xml"), CString("gzip") })))
                                   << QStringList { "7", "1", "", "exif", "text/xml", "gzip", "" } << "";
        // The trailing "fdel" must neither raise an error nor show up in one of the seven values.
        QTest::newRow("version 1 ignores the extension")
            << InMeta(Infe(1, Cat({ U16(7), U16(0), CString("a"), CString("b"), CString(""), Text("fdel") })))
            << QStringList { "7", "0", "", "a", "b", "", "" } << "";
        QTest::newRow("version 2 mime") << InMeta(
            Infe(2, Cat({ U16(1), U16(0), Text("mime"), CString(""), CString("application/rdf+xml"), CString("") })))
                                        << QStringList { "1", "0", "mime", "", "application/rdf+xml", "", "" } << "";
        // For a mime item the encoding is required: the payload ends after the content type, so
        // reading one more string fails. An empty encoding still needs its zero byte, as in the
        // row above.
        QTest::newRow("version 2 mime without encoding terminator")
            << InMeta(Infe(2, Cat({ U16(1), U16(0), Text("mime"), CString(""), CString("application/rdf+xml") })))
            << QStringList {} << Truncated;
        // The string after the name depends on the item type: for "uri " it becomes the URI type,
        // and content type and encoding stay empty.
        QTest::newRow("version 2 uri") << InMeta(
            Infe(2, Cat({ U16(2), U16(0), Text("uri "), CString("n"), CString("urn:x") })))
                                       << QStringList { "2", "0", "uri ", "n", "", "", "urn:x" } << "";
        // Version 3 widens the ID to 32 bits; 0x10000 is 65536, the first value that 16 bits
        // cannot hold. For a type other than mime and uri, a string after the name is left unread.
        QTest::newRow("version 3 hvc1") << InMeta(
            Infe(3, Cat({ U32(0x10000), U16(0), Text("hvc1"), CString("Image"), CString("ignored") })))
                                        << QStringList { "65536", "0", "hvc1", "Image", "", "", "" } << "";
        // The body starts with the protection index, so the 3 must land there while the ID keeps
        // its default of 0.
        QTest::newRow("version 4 has no item ID") << InMeta(Infe(4, Cat({ U16(3), Text("grid"), CString("") })))
                                                  << QStringList { "0", "3", "grid", "", "", "", "" } << "";
        // Length bytes 1 and 2 give "n" and "ct", and length 0 gives the empty encoding.
        QTest::newRow("Pascal strings under qt") << InMeta(
            Infe(2, Cat({ U16(1), U16(0), Text("mime"), U8(1), Text("n"), U8(2), Text("ct"), U8(0) })), "qt  ")
                                                 << QStringList { "1", "0", "mime", "n", "ct", "", "" } << "";
        // Version 3 needs four bytes for the ID and finds two.
        QTest::newRow("cut inside the item ID") << InMeta(Infe(3, U16(1))) << QStringList {} << Truncated;
    }

    void infe()
    {
        QFETCH(Bytes, file);
        QFETCH(QStringList, values);
        QFETCH(QString, error);

        // Declared outside the lambda so that the box outlives it; it stays null when parsing
        // throws.
        std::shared_ptr<INFE> infe;
        QCOMPARE(ErrorOf([&] { infe = ParseAndFind<INFE>(file, { "meta", "infe" }); }), error);
        if (!error.isEmpty())
            return;
        QVERIFY(infe);
        QCOMPARE(QStringList({ QString::number(infe->GetItemID()), QString::number(infe->GetItemProtectionIndex()),
                               QString::fromStdString(infe->GetItemType()), QString::fromStdString(infe->GetItemName()),
                               QString::fromStdString(infe->GetContentType()),
                               QString::fromStdString(infe->GetContentEncoding()),
                               QString::fromStdString(infe->GetItemURIType()) }),
                 values);
    }

    void iinfEntries_data()
    {
        QTest::addColumn<Bytes>("iinf");
        QTest::addColumn<QList<uint>>("ids");

        const Bytes first = Infe(2, Cat({ U16(1), U16(0), Text("hvc1"), CString("") }));
        const Bytes second = Infe(2, Cat({ U16(2), U16(0), Text("hvc1"), CString("") }));
        // The entries come from the child boxes present, not from the stored count: 5 still yields
        // two here, and 0 in the next row still yields one.
        QTest::newRow("count 5 over two")
            << FullBox("iinf", 0, 0, Cat({ U16(5), first, second })) << QList<uint> { 1, 2 };
        QTest::newRow("count 0 over one") << FullBox("iinf", 0, 0, Cat({ U16(0), first })) << QList<uint> { 1 };
        // Were only 16 bits of the count read, the child would be parsed from two bytes too early.
        QTest::newRow("version 1 reads a 32-bit count")
            << FullBox("iinf", 1, 0, Cat({ U32(1), second })) << QList<uint> { 2 };
        QTest::newRow("other children dropped")
            << FullBox("iinf", 0, 0, Cat({ U16(2), first, Box("free", Zeros(2)) })) << QList<uint> { 1 };
    }

    void iinfEntries()
    {
        QFETCH(Bytes, iinf);
        QFETCH(QList<uint>, ids);

        const auto box = ParseAndFind<ISOBMFF::IINF>(InMeta(iinf), { "meta", "iinf" });
        QVERIFY(box);
        QList<uint> entryIds;
        for (const auto& entry : box->GetEntries())
            entryIds << entry->GetItemID();
        QCOMPARE(entryIds, ids);
        QCOMPARE(box->GetBoxes().size(), std::size_t(ids.size()));
        QVERIFY(!box->GetBox("free"));
        // Each described box prints one "[ name ]" heading: one for iinf plus one per entry, so
        // two IDs give 3. A leftover free box would raise the number.
        QCOMPARE(QString::fromStdString(box->ToString()).count("[ "), 1 + ids.size());
    }

    void lookupsAndAdders()
    {
        ISOBMFF::IINF iinf;
        auto first = std::make_shared<INFE>();
        first->SetItemID(4);
        auto second = std::make_shared<INFE>();
        second->SetItemID(4);
        iinf.AddEntry(first);
        iinf.AddEntry(nullptr);
        iinf.AddBox(second);
        iinf.AddBox(std::make_shared<ISOBMFF::Box>("free"));
        // Of the four additions two count: the null entry and the free box are dropped, while an
        // infe passed to AddBox joins the entries.
        QCOMPARE(iinf.GetEntries().size(), std::size_t(2));
        // Both entries have ID 4, and the lookup returns the one added first. Comparing shared
        // pointers checks that it is the same object.
        QCOMPARE(iinf.GetItemInfo(4), first);
        QVERIFY(!iinf.GetItemInfo(5));
    }

    void descriptions()
    {
        const auto iinf = ParseAndFind<ISOBMFF::IINF>(
            InMeta(
                FullBox("iinf", 0, 0, Cat({ U16(1), Infe(2, Cat({ U16(1), U16(0), Text("hvc1"), CString("Img") })) }))),
            { "meta", "iinf" });
        QVERIFY(iinf);
        // The text is compared exactly, so the blanks that pad the empty content type, encoding
        // and URI type belong to the expected output.
        QCOMPARE(iinf->ToString(),
                 Lines({ "[ iinf ]", "{", "    - Version: 0", "    - Flags:   0x00000000", "}", "{", "    [ infe ]",
                         "    {", "        - Version:               2", "        - Flags:                 0x00000000",
                         "        - Item ID:               1", "        - Item protection index: 0",
                         "        - Item type:             hvc1", "        - Item name:             Img",
                         "        - Content type:          ", "        - Content encoding:      ",
                         "        - Item URI type:         ", "    }", "}" }));
    }

    void pitm_data()
    {
        QTest::addColumn<Bytes>("pitm");
        QTest::addColumn<uint>("id");
        QTest::addColumn<QString>("error");

        QTest::newRow("version 0") << FullBox("pitm", 0, 0, U16(42)) << 42u << "";
        // The ID is 32 bits wide here; a 16-bit read would take the high half of 256 and give 0.
        QTest::newRow("version 1") << FullBox("pitm", 1, 0, U32(256)) << 256u << "";
        QTest::newRow("version 1 cut") << FullBox("pitm", 1, 0, U16(1)) << 0u << Truncated;
    }

    void pitm()
    {
        QFETCH(Bytes, pitm);
        QFETCH(uint, id);
        QFETCH(QString, error);

        std::shared_ptr<ISOBMFF::PITM> box;
        QCOMPARE(ErrorOf([&] { box = ParseAndFind<ISOBMFF::PITM>(InMeta(pitm), { "meta", "pitm" }); }), error);
        if (!error.isEmpty())
            return;
        QVERIFY(box);
        QCOMPARE(box->GetItemID(), id);
        QCOMPARE(box->ToString(),
                 Lines({ "[ pitm ]", "{", "    - Version: " + std::to_string(box->GetVersion()),
                         "    - Flags:   0x00000000", "    - Item ID: " + std::to_string(id), "}" }));
    }
};

// Q_OBJECT in a .cpp file needs the generated .moc included after the class. These tests need no
// application object.
QTEST_APPLESS_MAIN(ItemInfoBoxesTest)
#include "tst_iteminfoboxes.moc"
