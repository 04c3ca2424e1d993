/*
 * Checks how the iloc box turns its packed field sizes into items and extents, and how it copes
 * with counts the payload cannot back. Bodies are written field by field, wrapped in iloc and meta
 * boxes and parsed; Summary then flattens the result to strings that can be compared in one step.
 * ParseError parses a file just for its error message, while Parse also returns the box. The field
 * widths come from the first two bytes of the body and the layout from the version, so a row's
 * version and body must be changed together.
 */
#include "ParsedBoxes.h"

#include <isobmff/ILOC.h>
#include <isobmff/META.h>

#include <QTest>

using namespace BoxBytes;
using namespace ParsedBoxes;
using ISOBMFF::ILOC;

// Lets the data tables below hold Bytes in their columns.
Q_DECLARE_METATYPE(Bytes)

namespace
{
    const QString Truncated = QStringLiteral("Invalid read - Not enough data available");

    Bytes InMeta(const Bytes& box) { return Cat({ Ftyp("heic"), FullBox("meta", 0, 0, box) }); }

    QString ParseError(const Bytes& iloc)
    {
        // Constructing the parser from the bytes already parses them, so no box lookup is needed
        // to get the error.
        return ErrorOf([&] { ISOBMFF::Parser parser(InMeta(iloc)); });
    }

    std::shared_ptr<ILOC> Parse(const Bytes& iloc) { return ParseAndFind<ILOC>(InMeta(iloc), { "meta", "iloc" }); }

    // Every item as "id/method/reference/base:" followed by its extents as "index,offset,length" joined by ";".
    QStringList Summary(const ILOC& iloc)
    {
        QStringList items;
        for (const auto& item : iloc.GetItems())
        {
            // An item without extents leaves this list empty, and its summary then ends at the
            // colon, as in "2/2/0/0:".
            QStringList extents;
            for (const auto& extent : item->GetExtents())
                extents << QStringLiteral("%1,%2,%3")
                               .arg(extent->GetIndex())
                               .arg(extent->GetOffset())
                               .arg(extent->GetLength());
            // Each arg() call fills the lowest marker still left, so the calls must keep the order
            // ID, method, reference, base, extents.
            items << QStringLiteral("%1/%2/%3/%4:%5")
                         .arg(item->GetItemID())
                         .arg(item->GetConstructionMethod())
                         .arg(item->GetDataReferenceIndex())
                         .arg(item->GetBaseOffset())
                         .arg(extents.join(';'));
        }
        return items;
    }
}

class ItemLocationBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void layouts_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<Bytes>("body");
        QTest::addColumn<QList<uint>>("sizes"); // offset, length, base offset, index
        QTest::addColumn<QStringList>("items");

        // Each size takes four bits: 0x44 means offset size 4 and length size 4, and 0x00 means no
        // base offset and no index. The item is then ID 1, reference 0, one extent, offset 0x1000
        // (4096) and length 0x20 (32).
        QTest::newRow("version 0, 32-bit offsets and lengths")
            << 0 << Cat({ U8(0x44), U8(0x00), U16(1), U16(1), U16(0), U16(1), U32(0x1000), U32(0x20) })
            << QList<uint> { 4, 4, 0, 0 } << QStringList { "1/0/0/0:0,4096,32" };
        // The low half of 0x04 is reported as index size 4, but version 0 extents have no index.
        // Reading one would take the 5 as index and 6 as offset, and then run out of data for the
        // length.
        QTest::newRow("version 0 keeps the index size, reads no index")
            << 0 << Cat({ U8(0x44), U8(0x04), U16(1), U16(1), U16(0), U16(1), U32(5), U32(6) })
            << QList<uint> { 4, 4, 0, 4 } << QStringList { "1/0/0/0:0,5,6" };
        // The construction method is the low four bits of its 16-bit field, so 0xFFF1 gives 1. The
        // rest reads as reference 0, base 100, one extent, then index 7, offset 5 and length 6.
        QTest::newRow("version 1, all sizes 4") << 1
                                                << Cat({ U8(0x44), U8(0x44), U16(1), U16(3), U16(0xFFF1), U16(0),
                                                         U32(100), U16(1), U32(7), U32(5), U32(6) })
                                                << QList<uint> { 4, 4, 4, 4 } << QStringList { "3/1/0/100:7,5,6" };
        // 0x28 splits into offset size 2 and length size 8, 0x80 into base offset size 8 and index
        // size 0. The base of 1 << 40 (1099511627776) would be lost in a 32-bit field.
        QTest::newRow("16-bit offsets, 64-bit lengths and base offset")
            << 1 << Cat({ U8(0x28), U8(0x80), U16(1), U16(3), U16(0), U16(2), U64(1ULL << 40), U16(1), U16(5), U64(6) })
            << QList<uint> { 2, 8, 8, 0 } << QStringList { "3/0/2/1099511627776:0,5,6" };
        // A size of 1 is kept as read but takes no bytes, so the offset is 0 and the four bytes go
        // to the length. Taking one byte for the offset would leave three, too few for the length.
        QTest::newRow("offset size 1 reads no offset")
            << 0 << Cat({ U8(0x14), U8(0x00), U16(1), U16(1), U16(0), U16(1), U32(6) }) << QList<uint> { 1, 4, 0, 0 }
            << QStringList { "1/0/0/0:0,0,6" };
        // ID 0x10001 (65537) needs the 32-bit field; cut to 16 bits it would become 1. The second
        // item has method 2 and no extents, which shows that the reader starts the next item at
        // the right byte.
        QTest::newRow("version 2, 32-bit count and IDs")
            << 2
            << Cat({ U8(0x04), U8(0x00), U32(2), U32(0x10001), U16(0), U16(0), U16(1), U32(9), U32(2), U16(2), U16(0),
                     U16(0) })
            << QList<uint> { 0, 4, 0, 0 } << QStringList { "65537/0/0/0:0,0,9", "2/2/0/0:" };
        // After the 32-bit count the item starts directly with reference 4 and extent count 1, so
        // ID and method keep their default of 0.
        QTest::newRow("version 3, no item ID and no method")
            << 3 << Cat({ U8(0x04), U8(0x00), U32(1), U16(4), U16(1), U32(9) }) << QList<uint> { 0, 4, 0, 0 }
            << QStringList { "0/0/4/0:0,0,9" };
        QTest::newRow("no items") << 0 << Cat({ U8(0x44), U8(0x00), U16(0) }) << QList<uint> { 4, 4, 0, 0 }
                                  << QStringList {};
        // The extent takes no bytes at all, yet it must still appear in the list with three zeros.
        QTest::newRow("one zero-width extent")
            << 1 << Cat({ U8(0x00), U8(0x00), U16(1), U16(1), U16(0), U16(0), U16(1) }) << QList<uint> { 0, 0, 0, 0 }
            << QStringList { "1/0/0/0:0,0,0" };
    }

    void layouts()
    {
        QFETCH(int, version);
        QFETCH(Bytes, body);
        QFETCH(QList<uint>, sizes);
        QFETCH(QStringList, items);

        const auto iloc = Parse(FullBox("iloc", uint8_t(version), 0, body));
        QVERIFY(iloc);
        // The sizes are checked apart from the items, because a size can be stored without being
        // used for reading, as in the rows for index size 4 and offset size 1.
        QCOMPARE(QList<uint>(
                     { iloc->GetOffsetSize(), iloc->GetLengthSize(), iloc->GetBaseOffsetSize(), iloc->GetIndexSize() }),
                 sizes);
        QCOMPARE(Summary(*iloc), items);
    }

    // A count from the file never asks for more records than the payload can hold.
    void counts_data()
    {
        QTest::addColumn<Bytes>("iloc");

        // The extent has its four offset bytes, but the length that should follow is missing.
        QTest::newRow("item cut short") << FullBox("iloc", 0, 0,
                                                   Cat({ U8(0x44), U8(0x00), U16(1), U16(1), U16(0), U16(1), U32(1) }));
        // One whole item of ten bytes follows (ID, method, reference, extent count 0), so the
        // failure comes from the count and not from a broken item.
        QTest::newRow("item count beyond the payload")
            << FullBox("iloc", 2, 0, Cat({ U8(0x00), U8(0x00), U32(0xFFFFFFFF), U32(1), U16(0), U16(0), U16(0) }));
        // One extent of eight bytes is there for a count of 65535.
        QTest::newRow("extent count beyond the payload")
            << FullBox("iloc", 0, 0, Cat({ U8(0x44), U8(0x00), U16(1), U16(1), U16(0), U16(0xFFFF), U32(1), U32(2) }));
        // The second size byte, for base offset and index, is missing.
        QTest::newRow("no sizes") << FullBox("iloc", 0, 0, U8(0x44));
    }

    void counts()
    {
        QFETCH(Bytes, iloc);
        QCOMPARE(ParseError(iloc), Truncated);
    }

    // Extents whose fields all have size 0 take no bytes: any number of them is well formed, up
    // to a cap on the records of one parse that no real file reaches. The boxes repeat the same
    // items, as a crafted file can at 24 bytes a box.
    void zeroWidthExtents_data()
    {
        QTest::addColumn<QList<uint>>("extentsPerItem");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<QString>("error");

        QTest::newRow("two zero-width extents of one item") << QList<uint> { 2 } << 1 << QString();
        QTest::newRow("three items of two zero-width extents each") << QList<uint> { 2, 2, 2 } << 1 << QString();
        // 65535 is the largest value of the 16-bit extent count, and it must still be accepted.
        QTest::newRow("one item with the most extents a count can name") << QList<uint> { 0xFFFF } << 1 << QString();
        // Together the items claim 131070 extents. Each count is accepted alone, so the limit must
        // apply to the sum.
        QTest::newRow("two items of the most extents pass the cap on records")
            << QList<uint> { 0xFFFF, 0xFFFF } << 1 << QStringLiteral("Too many item locations");
        // The same total spread over two boxes fails too: the tally runs through the whole parse
        // and does not restart with each iloc.
        QTest::newRow("two boxes of an item with the most extents pass the cap on records")
            << QList<uint> { 0xFFFF } << 2 << QStringLiteral("Too many item locations");
    }

    void zeroWidthExtents()
    {
        QFETCH(QList<uint>, extentsPerItem);
        QFETCH(int, boxes);
        QFETCH(QString, error);

        Bytes items;
        // A version 1 item without a base offset is eight bytes: ID, method, reference and extent
        // count. IDs count up from 1.
        for (int i = 0; i < extentsPerItem.size(); ++i)
            items = Cat({ items, U16(uint16_t(i + 1)), U16(0), U16(0), U16(uint16_t(extentsPerItem[i])) });
        // With both size bytes 0 the extents add nothing to the box. One item makes 24 bytes: 8 of
        // box header, 4 of version and flags, 2 of sizes, 2 of item count and 8 of item.
        const Bytes iloc =
            FullBox("iloc", 1, 0, Cat({ U8(0x00), U8(0x00), U16(uint16_t(extentsPerItem.size())), items }));
        Bytes repeated;
        for (int i = 0; i < boxes; ++i)
            repeated = Cat({ repeated, iloc });
        QCOMPARE(ParseError(repeated), error);
        if (!error.isEmpty())
            return;
        // The rows that get here have one box, so parsing iloc by itself covers the same content
        // as repeated.
        QList<uint> parsed;
        for (const auto& item : Parse(iloc)->GetItems())
            parsed << uint(item->GetExtents().size());
        QCOMPARE(parsed, extentsPerItem);
    }

    void lookupsAndAdders()
    {
        // All sizes are 0, so a version 0 item is three 16-bit fields: ID, reference and extent
        // count. IDs 7, 7 and 8 come with references 1, 2 and 0.
        const auto iloc = Parse(FullBox("iloc", 0, 0,
                                        Cat({ U8(0x00), U8(0x00), U16(3), U16(7), U16(1), U16(0), U16(7), U16(2),
                                              U16(0), U16(8), U16(0), U16(0) })));
        QVERIFY(iloc);
        // Two items have ID 7; reference 1 shows that the first in file order is returned.
        QCOMPARE(iloc->GetItem(7)->GetDataReferenceIndex(), uint16_t(1));
        QCOMPARE(iloc->GetItem(8)->GetDataReferenceIndex(), uint16_t(0));
        QVERIFY(!iloc->GetItem(9));

        // Copying the box copies the list but shares the items: the first element of both lists is
        // the same object. The null item is not added, so the copy still has three.
        ILOC copy = *iloc;
        copy.AddItem(nullptr);
        QCOMPARE(copy.GetItems().size(), std::size_t(3));
        QCOMPARE(copy.GetItems()[0], iloc->GetItems()[0]);
        ILOC::Item item;
        item.AddExtent(nullptr);
        QVERIFY(item.GetExtents().empty());
    }

    void description_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<Bytes>("body");
        QTest::addColumn<QString>("text");

        // The version 0 text has no "Index size" line, though the extent still prints its index of
        // 0.
        QTest::newRow("version 0 without index size")
            << 0 << Cat({ U8(0x44), U8(0x00), U16(1), U16(1), U16(0), U16(1), U32(0x1000), U32(0x20) })
            << QString::fromStdString(Lines({ "[ iloc ]",
                                              "{",
                                              "    - Version:          0",
                                              "    - Flags:            0x00000000",
                                              "    - Offset size:      4",
                                              "    - Length size:      4",
                                              "    - Base offset size: 0",
                                              "    - Items:            1",
                                              "}",
                                              "{",
                                              "    [ Item ]",
                                              "    {",
                                              "        - Item ID:              1",
                                              "        - Construction method:  0",
                                              "        - Data reference index: 0",
                                              "        - Base offset:          0",
                                              "        - Extent count:         1",
                                              "    }",
                                              "    {",
                                              "        [ Extent ]",
                                              "        {",
                                              "            - Index:  0",
                                              "            - Offset: 4096",
                                              "            - Length: 32",
                                              "        }",
                                              "    }",
                                              "}" }));
        // From version 1 the index size is printed. Without items the text ends after the first
        // pair of braces, with no empty second block.
        QTest::newRow("version 1 with index size, no items")
            << 1 << Cat({ U8(0x44), U8(0x44), U16(0) })
            << QString::fromStdString(
                   Lines({ "[ iloc ]", "{", "    - Version:          1", "    - Flags:            0x00000000",
                           "    - Offset size:      4", "    - Length size:      4", "    - Base offset size: 4",
                           "    - Index size:       4", "    - Items:            0", "}" }));
    }

    void description()
    {
        QFETCH(int, version);
        QFETCH(Bytes, body);
        QFETCH(QString, text);

        const auto iloc = Parse(FullBox("iloc", uint8_t(version), 0, body));
        QVERIFY(iloc);
        QCOMPARE(QString::fromStdString(iloc->ToString()), text);
    }
};

// Q_OBJECT in a .cpp file needs the .moc included at the end, once the class is complete.
QTEST_APPLESS_MAIN(ItemLocationBoxTest)
#include "tst_itemlocationbox.moc"
