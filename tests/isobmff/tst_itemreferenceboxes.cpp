/*
 * Checks the reference boxes inside iref, which link one item to a list of others. A child carries
 * no version of its own: the version of the enclosing iref decides whether its IDs have 16 or 32
 * bits, so the same box type is read differently under another parent, or not decoded at all
 * outside iref. The tests cover both widths, short payloads, unregistered child types and the
 * printed text.
 */
#include "ParsedBoxes.h"

#include <isobmff/CDSC.h>
#include <isobmff/DIMG.h>
#include <isobmff/IREF.h>
#include <isobmff/META.h>
#include <isobmff/THMB.h>

#include <QTest>

using namespace BoxBytes;
using namespace ParsedBoxes;
using ISOBMFF::SingleItemTypeReferenceBox;

// Lets the data tables below hold Bytes in their columns.
Q_DECLARE_METATYPE(Bytes)

namespace
{
    const QString Truncated = QStringLiteral("Invalid read - Not enough data available");

    Bytes InMeta(const Bytes& box) { return Cat({ Ftyp("heic"), FullBox("meta", 0, 0, box) }); }
}

class ItemReferenceBoxesTest : public QObject
{
    Q_OBJECT

private slots:
    void references_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<Bytes>("child");
        QTest::addColumn<uint>("from");
        QTest::addColumn<QList<uint>>("to");
        QTest::addColumn<QString>("error");

        // The fields are from ID, count and to IDs: 1, then 2, then 2 and 3.
        QTest::newRow("dimg, version 0") << 0 << Box("dimg", Cat({ U16(1), U16(2), U16(2), U16(3) })) << 1u
                                         << QList<uint> { 2, 3 } << "";
        // Version 1 widens the IDs to 32 bits, while the count stays at 16.
        QTest::newRow("thmb, version 1") << 1 << Box("thmb", Cat({ U32(1), U16(1), U32(5) })) << 1u << QList<uint> { 5 }
                                         << "";
        QTest::newRow("cdsc, no references") << 0 << Box("cdsc", Cat({ U16(9), U16(0) })) << 9u << QList<uint> {} << "";
        // An iref version other than 0 and 1 is no error: the child keeps from ID 0 and an empty
        // list.
        QTest::newRow("version 2 reads nothing")
            << 2 << Box("dimg", Cat({ U16(1), U16(1), U16(2) })) << 0u << QList<uint> {} << "";
        QTest::newRow("count beyond the payload")
            << 0 << Box("dimg", Cat({ U16(1), U16(3), U16(2), U16(3) })) << 0u << QList<uint> {} << Truncated;
        // 65535 IDs of four bytes would need 262140 bytes, and four are there.
        QTest::newRow("huge count") << 1 << Box("thmb", Cat({ U32(1), U16(0xFFFF), U32(2) })) << 0u << QList<uint> {}
                                    << Truncated;
        QTest::newRow("cut inside the from ID") << 1 << Box("cdsc", U16(1)) << 0u << QList<uint> {} << Truncated;
    }

    void references()
    {
        QFETCH(int, version);
        QFETCH(Bytes, child);
        QFETCH(uint, from);
        QFETCH(QList<uint>, to);
        QFETCH(QString, error);

        // The parser is created outside the lambda so that its state can still be examined after
        // an exception.
        ISOBMFF::Parser parser;
        std::shared_ptr<ISOBMFF::IREF> iref;
        QCOMPARE(ErrorOf([&] {
                     iref = ParseAndFind<ISOBMFF::IREF>(parser, InMeta(FullBox("iref", uint8_t(version), 0, child)),
                                                        { "meta", "iref" });
                 }),
                 error);
        // Stands before the early return so that failing rows are checked too: nothing may remain
        // under "iref" on the parser, even when a child throws.
        QVERIFY(!parser.GetInfo("iref"));
        if (!error.isEmpty())
            return;
        QVERIFY(iref);
        // The cast to the common base lets one check serve dimg, thmb and cdsc.
        const auto reference = std::dynamic_pointer_cast<SingleItemTypeReferenceBox>(iref->GetBoxes().front());
        QVERIFY(reference);
        QCOMPARE(reference->GetFromItemID(), from);
        // Kept in a local because begin() and end() must come from the same container.
        const auto ids = reference->GetToItemIDs();
        QCOMPARE(QList<uint>(ids.begin(), ids.end()), to);
        QVERIFY(reference->GetData().empty());
    }

    void registeredTypes()
    {
        const Bytes refs = Cat({ Box("dimg", Cat({ U16(1), U16(0) })), Box("thmb", Cat({ U16(2), U16(0) })),
                                 Box("cdsc", Cat({ U16(3), U16(0) })), Box("auxl", Cat({ U16(4), U16(1), U16(1) })) });
        const auto iref = ParseAndFind<ISOBMFF::IREF>(InMeta(FullBox("iref", 0, 0, refs)), { "meta", "iref" });
        QVERIFY(iref);
        QVERIFY(std::dynamic_pointer_cast<ISOBMFF::DIMG>(iref->GetBox("dimg")));
        QVERIFY(std::dynamic_pointer_cast<ISOBMFF::THMB>(iref->GetBox("thmb")));
        QVERIFY(std::dynamic_pointer_cast<ISOBMFF::CDSC>(iref->GetBox("cdsc")));
        // auxl has no class of its own here, so it becomes a plain box whose payload is kept byte
        // for byte.
        const auto other = iref->GetBox("auxl");
        QVERIFY(ParsedBoxes::IsPlainBox(other));
        QCOMPARE(other->GetData(), Cat({ U16(4), U16(1), U16(1) }));
    }

    void outsideIrefKeepsRawPayload()
    {
        const Bytes payload = Cat({ U16(1), U16(1), U16(2) });
        ISOBMFF::Parser parser;
        // Without an enclosing iref the ID width is unknown, so the typed box decodes nothing and
        // keeps the payload as raw data. In references(), by contrast, the raw data is empty.
        const auto thmb = ParseAndFind<ISOBMFF::THMB>(parser, Cat({ Box("free"), Box("thmb", payload) }), { "thmb" });
        QVERIFY(thmb);
        QCOMPARE(thmb->GetFromItemID(), 0u);
        QVERIFY(thmb->GetToItemIDs().empty());
        QCOMPARE(thmb->GetData(), payload);
    }

    void description()
    {
        const auto iref = ParseAndFind<ISOBMFF::IREF>(
            InMeta(FullBox("iref", 0, 0, Box("dimg", Cat({ U16(1), U16(2), U16(2), U16(3) })))), { "meta", "iref" });
        QVERIFY(iref);
        QCOMPARE(iref->ToString(),
                 Lines({ "[ iref ]", "{", "    - Version: 0", "    - Flags:   0x00000000", "}", "{", "    [ dimg ]",
                         "    {", "        - From item ID: 1", "        - To item IDs:  2, 3", "    }", "}" }));
        // The copy shares its child boxes with the original instead of cloning them.
        const ISOBMFF::IREF copy = *iref;
        QCOMPARE(copy.GetBoxes().front(), iref->GetBoxes().front());
    }
};

// Q_OBJECT in a .cpp file needs the .moc included at the end, once the class is complete.
QTEST_APPLESS_MAIN(ItemReferenceBoxesTest)
#include "tst_itemreferenceboxes.moc"
