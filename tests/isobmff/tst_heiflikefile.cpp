// A HEIF-like image file, parsed with the default registrations: the item boxes link up.

#include "HeifLikeFile.h"
#include "ParsedBoxes.h"

#include <isobmff/COLR.h>
#include <isobmff/HDLR.h>
#include <isobmff/HVCC.h>
#include <isobmff/IINF.h>
#include <isobmff/ILOC.h>
#include <isobmff/IPCO.h>
#include <isobmff/IPMA.h>
#include <isobmff/IREF.h>
#include <isobmff/IROT.h>
#include <isobmff/ISPE.h>
#include <isobmff/META.h>
#include <isobmff/PITM.h>
#include <isobmff/PIXI.h>
#include <isobmff/THMB.h>

#include <QTest>

using namespace ParsedBoxes;
using namespace HeifLikeFile;

// The slots read one image built in memory and parsed once by initTestCase. They follow the links
// between item boxes by ID: pitm names the primary item, iinf describes it, iloc locates its
// bytes, iref relates it to other items and ipma picks its properties out of ipco.
class HeifLikeFileTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The bytes are kept after parsing because locationsPointIntoMdat cuts the item data out
        // of them.
        m_bytes = HeifLikeFile::File();
        QCOMPARE(ErrorOf([&] { m_parser.Parse(m_bytes); }), QString());
        m_meta = Find<ISOBMFF::META>(m_parser.GetFile(), { "meta" });
        QVERIFY(m_meta);
    }

    void primaryItemIsAnHevcImage()
    {
        const auto pitm = Find<ISOBMFF::PITM>(m_meta, { "pitm" });
        const auto iinf = Find<ISOBMFF::IINF>(m_meta, { "iinf" });
        QVERIFY(pitm && iinf);
        QCOMPARE(Find<ISOBMFF::HDLR>(m_meta, { "hdlr" })->GetHandlerType(), std::string("pict"));
        QCOMPARE(iinf->GetEntries().size(), std::size_t(3));
        // The ID comes from pitm, not from a constant, so the check fails if either box reads its
        // IDs wrongly.
        const auto info = iinf->GetItemInfo(pitm->GetItemID());
        QVERIFY(info);
        QCOMPARE(info->GetItemType(), std::string("hvc1"));
        QCOMPARE(info->GetItemName(), std::string("Image"));
    }

    void locationsPointIntoMdat()
    {
        const auto iloc = Find<ISOBMFF::ILOC>(m_meta, { "iloc" });
        QVERIFY(iloc);
        for (const auto& [id, data] :
             { std::pair { PrimaryItem, PrimaryData() }, std::pair { ThumbnailItem, ThumbnailData() } })
        {
            // The extent's offset is used directly as an index into the file, with no base added.
            // The range is half open: offset 500 and length 20 would cover bytes 500 to 519.
            const auto item = iloc->GetItem(id);
            QVERIFY(item);
            QCOMPARE(item->GetExtents().size(), std::size_t(1));
            const auto extent = item->GetExtents().front();
            QCOMPARE(Bytes(m_bytes.begin() + qsizetype(extent->GetOffset()),
                           m_bytes.begin() + qsizetype(extent->GetOffset() + extent->GetLength())),
                     data);
        }
        // The Exif item is the source of a cdsc reference but has no iloc entry; looking it up
        // must give null, not another item.
        QVERIFY(!iloc->GetItem(ExifItem));
    }

    void referencesNameTheItems()
    {
        const auto iref = Find<ISOBMFF::IREF>(m_meta, { "iref" });
        QVERIFY(iref);
        // Nothing may stay stored on the parser under "iref" once parsing is over, as it would
        // carry over into the next parse.
        QVERIFY(!m_parser.GetInfo("iref"));
        const auto thmb = std::dynamic_pointer_cast<ISOBMFF::THMB>(iref->GetBox("thmb"));
        QVERIFY(thmb);
        // The reference runs from the thumbnail to the image it stands for, not the other way
        // round.
        QCOMPARE(thmb->GetFromItemID(), ThumbnailItem);
        QCOMPARE(thmb->GetToItemIDs(), std::vector<uint32_t> { PrimaryItem });
        const auto cdsc = std::dynamic_pointer_cast<ISOBMFF::SingleItemTypeReferenceBox>(iref->GetBox("cdsc"));
        QVERIFY(cdsc);
        QCOMPARE(cdsc->GetFromItemID(), ExifItem);
    }

    void propertiesFollowTheAssociations()
    {
        const auto ipco = Find<ISOBMFF::IPCO>(m_meta, { "iprp", "ipco" });
        const auto ipma = Find<ISOBMFF::IPMA>(m_meta, { "iprp", "ipma" });
        QVERIFY(ipco && ipma);

        // Properties come back in the order of the item's associations, so the fixed indices below
        // are part of the check: hvcC, ispe, colr, irot, pixi.
        const auto primary = ipco->GetProperties(*ipma->GetEntry(PrimaryItem));
        QCOMPARE(primary.size(), std::size_t(5));
        const auto hvcc = std::dynamic_pointer_cast<ISOBMFF::HVCC>(primary[0]);
        QVERIFY(hvcc);
        QCOMPARE(hvcc->GetArrays().front()->GetNALUnitType(), uint8_t(32));
        QCOMPARE(std::dynamic_pointer_cast<ISOBMFF::ISPE>(primary[1])->GetDisplayWidth(), 640u);
        QVERIFY(std::dynamic_pointer_cast<ISOBMFF::COLR>(primary[2])->GetFullRangeFlag());
        // irot counts in steps of 90 degrees, so 1 is a quarter turn.
        QCOMPARE(std::dynamic_pointer_cast<ISOBMFF::IROT>(primary[3])->GetAngle(), uint8_t(1));
        QCOMPARE(std::dynamic_pointer_cast<ISOBMFF::PIXI>(primary[4])->GetChannels().size(), std::size_t(3));

        const auto thumbnail = ipco->GetProperties(*ipma->GetEntry(ThumbnailItem));
        QCOMPARE(thumbnail.size(), std::size_t(2));
        // This compares pointers: both items must get the very same hvcC object, since a property
        // is stored once in ipco and shared through ipma.
        QCOMPARE(thumbnail[0], primary[0]);
        QCOMPARE(std::dynamic_pointer_cast<ISOBMFF::ISPE>(thumbnail[1])->GetDisplayWidth(), 160u);
    }

    void wholeFileDescribes()
    {
        // Looks only for the headings, to show that the description reaches nested boxes and
        // non-box parts such as extents and associations. The third name in QVERIFY2 output tells
        // which heading was not found.
        const std::string text = m_parser.GetFile()->ToString();
        for (const char* name : { "[ ISOBMFF::File ]", "[ meta ]", "[ iinf ]", "[ infe ]", "[ iloc ]", "[ Extent ]",
                                  "[ iref ]", "[ thmb ]", "[ ipco ]", "[ hvcC ]", "[ NALUnit ]", "[ ipma ]",
                                  "[ Association ]", "[ Channel ]", "[ mdat ]" })
            QVERIFY2(text.find(name) != std::string::npos, name);
    }

private:
    Bytes m_bytes;
    ISOBMFF::Parser m_parser;
    // Starting point for the lookups in the other slots; set by initTestCase.
    std::shared_ptr<ISOBMFF::META> m_meta;
};

QTEST_APPLESS_MAIN(HeifLikeFileTest)
#include "tst_heiflikefile.moc"
