/*
 * Checks the boxes that describe image items: ipma links item IDs to properties, ipco holds those
 * properties in order, and ispe, irot and pixi are single properties. A box under test is wrapped
 * in meta/iprp, parsed, and found again by its path. The association index that ipma stores counts
 * from 1, while the children of ipco count from 0, and ipcoLookups pins down that shift. Payloads
 * that end early must raise the same read error in each type.
 */
#include "ParsedBoxes.h"

#include <isobmff/IPCO.h>
#include <isobmff/IPMA.h>
#include <isobmff/IROT.h>
#include <isobmff/ISPE.h>
#include <isobmff/META.h>
#include <isobmff/PIXI.h>

#include <QTest>

using namespace BoxBytes;
using namespace ParsedBoxes;
using ISOBMFF::IPMA;

// Lets the data tables below hold Bytes in their columns.
Q_DECLARE_METATYPE(Bytes)

namespace
{
    const QString Truncated = QStringLiteral("Invalid read - Not enough data available");

    // The box inside meta/iprp, where image files keep their properties.
    Bytes InIprp(const Bytes& box) { return Cat({ Ftyp("heic"), FullBox("meta", 0, 0, Box("iprp", box)) }); }

    // T must match the box type that the last path element names. The path has to begin with meta
    // and iprp because InIprp adds those two levels.
    template <typename T>
    std::shared_ptr<T> Parse(const Bytes& box, std::initializer_list<std::string> path)
    {
        return ParseAndFind<T>(InIprp(box), path);
    }

    std::shared_ptr<IPMA> ParseIpma(const Bytes& ipma) { return Parse<IPMA>(ipma, { "meta", "iprp", "ipma" }); }

    // Every entry as "id:" followed by its associations as "!index" (essential) or "index", joined by ",".
    QStringList Summary(const IPMA& ipma)
    {
        QStringList entries;
        for (const auto& entry : ipma.GetEntries())
        {
            QStringList associations;
            // + binds tighter than <<, so the mark and the number are joined first and appended as
            // a single string.
            for (const auto& association : entry->GetAssociations())
                associations << (association->GetEssential() ? "!" : "")
                        + QString::number(association->GetPropertyIndex());
            entries << QString::number(entry->GetItemID()) + ":" + associations.join(',');
        }
        return entries;
    }
}

class ItemPropertyBoxesTest : public QObject
{
    Q_OBJECT

private slots:
    void ipma_data()
    {
        QTest::addColumn<Bytes>("ipma");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("error");

        // The top bit of an association marks it essential and the low seven bits are the index:
        // 0x81 gives "!1" and 0x02 gives "2".
        QTest::newRow("version 0, 8-bit associations")
            << FullBox("ipma", 0, 0, Cat({ U32(1), U16(1), U8(2), U8(0x81), U8(0x02) })) << QStringList { "1:!1,2" }
            << "";
        // Flag 1 widens associations to 16 bits, leaving 15 for the index: 0x8003 is essential 3,
        // and 0x7FFF is 32767, the largest index, with the top bit clear.
        QTest::newRow("flag 1, 16-bit associations")
            << FullBox("ipma", 0, 1, Cat({ U32(1), U16(1), U8(2), U16(0x8003), U16(0x7FFF) }))
            << QStringList { "1:!3,32767" } << "";
        // The version sets the width of the item ID and the flag that of the associations, so here
        // 32-bit IDs go with 8-bit associations. The first entry has none and must still be
        // listed, as "65536:".
        QTest::newRow("version 1, 32-bit item IDs")
            << FullBox("ipma", 1, 0, Cat({ U32(2), U32(0x10000), U8(0), U32(2), U8(1), U8(0x05) }))
            << QStringList { "65536:", "2:5" } << "";
        QTest::newRow("no entries") << FullBox("ipma", 0, 0, U32(0)) << QStringList {} << "";
        // One complete entry of three bytes follows, so the error arises on going beyond it.
        QTest::newRow("entry count beyond the payload")
            << FullBox("ipma", 0, 0, Cat({ U32(0xFFFFFFFF), U16(1), U8(0) })) << QStringList {} << Truncated;
        // 200 associations of two bytes would need 400 bytes, and two are there.
        QTest::newRow("association count beyond the payload")
            << FullBox("ipma", 0, 1, Cat({ U32(1), U16(1), U8(200), U16(1) })) << QStringList {} << Truncated;
        // A 16-bit association needs two bytes and finds one.
        QTest::newRow("cut inside an association")
            << FullBox("ipma", 0, 1, Cat({ U32(1), U16(1), U8(1), U8(0x80) })) << QStringList {} << Truncated;
    }

    void ipma()
    {
        QFETCH(Bytes, ipma);
        QFETCH(QStringList, entries);
        QFETCH(QString, error);

        // Stays null when the parse throws; rows with an expected error return before it is used.
        std::shared_ptr<IPMA> box;
        QCOMPARE(ErrorOf([&] { box = ParseIpma(ipma); }), error);
        if (!error.isEmpty())
            return;
        QVERIFY(box);
        QCOMPARE(Summary(*box), entries);
    }

    void ipmaLookupAndDescription()
    {
        const auto ipma = ParseIpma(FullBox("ipma", 0, 0, Cat({ U32(1), U16(1), U8(2), U8(0x81), U8(0x02) })));
        QVERIFY(ipma);
        // Both calls must return the same shared object, not an equal copy.
        QCOMPARE(ipma->GetEntry(1), ipma->GetEntries().front());
        QVERIFY(!ipma->GetEntry(2));
        // Unlike ispe, the expected text has no version and flags lines. 0x81 and 0x02 show up as
        // essential "yes" with index 1 and "no" with index 2.
        QCOMPARE(ipma->ToString(),
                 Lines({ "[ ipma ]",
                         "{",
                         "    - Entries: 1",
                         "}",
                         "{",
                         "    [ Entry ]",
                         "    {",
                         "        - Item ID:      1",
                         "        - Associations: 2",
                         "    }",
                         "    {",
                         "        [ Association ]",
                         "        {",
                         "            - Essential:      yes",
                         "            - Property index: 1",
                         "        }",
                         "        [ Association ]",
                         "        {",
                         "            - Essential:      no",
                         "            - Property index: 2",
                         "        }",
                         "    }",
                         "}" }));
    }

    void ipcoLookups()
    {
        // The order of the two boxes matters: ispe becomes property 1 and irot property 2.
        const auto ipco = Parse<ISOBMFF::IPCO>(
            Box("ipco", Cat({ FullBox("ispe", 0, 0, Cat({ U32(1920), U32(1080) })), Box("irot", U8(1)) })),
            { "meta", "iprp", "ipco" });
        QVERIFY(ipco);
        const auto children = ipco->GetBoxes();
        QCOMPARE(children.size(), std::size_t(2));

        // Builds an association with just its index set, so the lookups can be tested without an
        // ipma box.
        const auto association = [](uint16_t index) {
            auto made = std::make_shared<IPMA::Entry::Association>();
            made->SetPropertyIndex(index);
            return made;
        };
        // Association indexes count from 1, so index 1 is children[0]. Index 0 names no property
        // and 3 lies past the two children; both give null.
        QCOMPARE(ipco->GetProperty(*association(1)), children[0]);
        QCOMPARE(ipco->GetProperty(*association(2)), children[1]);
        QVERIFY(!ipco->GetProperty(*association(0)));
        QVERIFY(!ipco->GetProperty(*association(3)));

        IPMA::Entry entry;
        // Of the indexes 2, 0 and 5 just 2 names a child. The others and the null association must
        // vanish from the result and not leave null pointers in it.
        for (uint16_t index : { 2, 0, 5 })
            entry.AddAssociation(association(index));
        entry.AddAssociation(nullptr);
        QCOMPARE(ipco->GetProperties(entry), std::vector<std::shared_ptr<ISOBMFF::Box>> { children[1] });
        // This lookup counts from 0, unlike GetProperty, so 2 is already out of range.
        QCOMPARE(ipco->GetPropertyAtIndex(0), children[0]);
        QVERIFY(!ipco->GetPropertyAtIndex(2));
    }

    void ispe()
    {
        const auto ispe =
            Parse<ISOBMFF::ISPE>(FullBox("ispe", 0, 0, Cat({ U32(1920), U32(1080) })), { "meta", "iprp", "ispe" });
        QVERIFY(ispe);
        QCOMPARE(ispe->GetDisplayWidth(), 1920u);
        QCOMPARE(ispe->GetDisplayHeight(), 1080u);
        QCOMPARE(ispe->ToString(),
                 Lines({ "[ ispe ]", "{", "    - Version:        0", "    - Flags:          0x00000000",
                         "    - Display width:  1920", "    - Display height: 1080", "}" }));
    }

    void irot_data()
    {
        QTest::addColumn<uint8_t>("byte");
        QTest::addColumn<uint8_t>("angle");

        // The angle is the low two bits of the byte: 0xFF gives 3, and 0x04, with just bit 2 set,
        // gives 0.
        QTest::newRow("FF") << uint8_t(0xFF) << uint8_t(3);
        QTest::newRow("04") << uint8_t(0x04) << uint8_t(0);
        QTest::newRow("01") << uint8_t(0x01) << uint8_t(1);
    }

    void irot()
    {
        QFETCH(uint8_t, byte);
        QFETCH(uint8_t, angle);

        const auto irot = Parse<ISOBMFF::IROT>(Box("irot", U8(byte)), { "meta", "iprp", "irot" });
        QVERIFY(irot);
        QCOMPARE(irot->GetAngle(), angle);
        // The payload has been decoded into the angle and is not kept as raw data as well.
        QVERIFY(irot->GetData().empty());
        QCOMPARE(irot->ToString(), Lines({ "[ irot ]", "{", "    - Angle: " + std::to_string(angle), "}" }));
    }

    void pixi_data()
    {
        QTest::addColumn<Bytes>("body");
        QTest::addColumn<QList<int>>("bits");
        QTest::addColumn<QString>("error");

        // The first byte is the channel count, followed by one byte of bit depth per channel.
        QTest::newRow("three channels") << Cat({ U8(3), U8(8), U8(8), U8(8) }) << QList<int> { 8, 8, 8 } << "";
        QTest::newRow("no channels") << U8(0) << QList<int> {} << "";
        // Three channels are announced and two bytes follow; the parse must fail and not return a
        // shorter list.
        QTest::newRow("count beyond the payload") << Cat({ U8(3), U8(10), U8(10) }) << QList<int> {} << Truncated;
    }

    void pixi()
    {
        QFETCH(Bytes, body);
        QFETCH(QList<int>, bits);
        QFETCH(QString, error);

        std::shared_ptr<ISOBMFF::PIXI> pixi;
        QCOMPARE(ErrorOf([&] {
                     pixi = Parse<ISOBMFF::PIXI>(FullBox("pixi", 0, 0, body), { "meta", "iprp", "pixi" });
                 }),
                 error);
        if (!error.isEmpty())
            return;
        QVERIFY(pixi);
        QList<int> channelBits;
        for (const auto& channel : pixi->GetChannels())
            channelBits << channel->GetBitsPerChannel();
        QCOMPARE(channelBits, bits);
    }

    void pixiDescription()
    {
        const auto pixi =
            Parse<ISOBMFF::PIXI>(FullBox("pixi", 0, 0, Cat({ U8(1), U8(10) })), { "meta", "iprp", "pixi" });
        QVERIFY(pixi);
        QCOMPARE(pixi->ToString(),
                 Lines({ "[ pixi ]", "{", "    - Channels: 1", "}", "{", "    [ Channel ]", "    {",
                         "        - Bits per channel: 10", "    }", "}" }));
    }

    void truncatedPayloads_data()
    {
        QTest::addColumn<Bytes>("box");

        // Each payload stops inside or before a required field: ispe has its width but no height,
        // irot lacks its only byte, pixi its channel count, and ipma has two of the four count
        // bytes.
        QTest::newRow("ispe without height") << FullBox("ispe", 0, 0, U32(1920));
        QTest::newRow("empty irot") << Box("irot");
        QTest::newRow("pixi without count") << FullBox("pixi", 0, 0);
        QTest::newRow("ipma without count") << FullBox("ipma", 0, 0, U16(0));
    }

    void truncatedPayloads()
    {
        QFETCH(Bytes, box);
        // The error must come from parsing itself, so the box is never looked up.
        QCOMPARE(ErrorOf([&] { ISOBMFF::Parser parser(InIprp(box)); }), Truncated);
    }
};

// Q_OBJECT in a .cpp file needs the .moc included at the end, once the class is complete.
QTEST_APPLESS_MAIN(ItemPropertyBoxesTest)
#include "tst_itempropertyboxes.moc"
