/*
 * Builds MP4 boxes byte by byte, parses them from memory and checks the fields, offsets,
 * descriptions and error messages that come back. Most tests go through ParseBox, which puts a
 * free box in front and hands back the wanted box cast to its class, while fileType drives a
 * Parser itself because it also checks parser state. Slots ending in _data fill a table, and the
 * slot of the same name then runs once per row. The only process-wide state touched is the C
 * library's numeric locale, which DecimalCommaLocale changes for one row and resets in its
 * destructor.
 */
#include "BoxBytes.h"
#include "ParsedBoxes.h"

#include <isobmff/FTYP.h>
#include <isobmff/File.h>
#include <isobmff/MDHD.h>
#include <isobmff/META.h>
#include <isobmff/Parser.h>
#include <isobmff/STSD.h>
#include <isobmff/TKHD.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <optional>

using namespace BoxBytes;
using ISOBMFF::Parser;

using ParsedBoxes::ErrorOf;

// Lets QTest store Bytes in a data table column and QFETCH read it back; the macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(BoxBytes::Bytes)

namespace
{
    const QString notEnough = QStringLiteral("Invalid read - Not enough data available");

    // Parses the bytes behind a leading free box (so any first box type is accepted) and
    // returns the first box of the given type.
    template <typename T>
    std::shared_ptr<T> ParseBox(const Bytes& box, const std::string& type, uint64_t leading = 0)
    {
        // The parser is local, so the caller keeps the box alive only through the returned
        // shared_ptr. The cast yields null when the box is not a T, which is why callers verify
        // the result first.
        Parser parser;
        // The free box takes 8 header bytes plus the leading zeros, so the tested box starts at
        // offset 8 + leading: 8 by default, 1000 for leading = 992.
        parser.Parse(Cat({ Box("free", Zeros(leading)), box }));
        return std::dynamic_pointer_cast<T>(parser.GetFile()->GetBox(type));
    }

    Bytes IdentityMatrix()
    {
        return Cat({ U32(0x10000), U32(0), U32(0), U32(0), U32(0x10000), U32(0), U32(0), U32(0), U32(0x40000000) });
    }

    // The payload after the full-box header takes 80 bytes in the 32-bit layout. Version 1 widens
    // the two times and the duration to 64 bits, which makes it 92. Width and height are passed as
    // raw 16.16 fixed-point values.
    Bytes TkhdPayload(uint8_t version, uint32_t width, uint32_t height)
    {
        const auto time = [&](uint64_t value) { return version == 1 ? U64(value) : U32(uint32_t(value)); };
        return Cat({ time(11), time(22), U32(3), U32(0), time(44), U32(0), U32(0), U16(1), U16(2), U16(0x0100), U16(0),
                     IdentityMatrix(), U32(width), U32(height) });
    }

    // Switches the C library's number formatting to a locale that writes a decimal comma, as the
    // user locale that the GUI application adopts may; the C locale comes back when it ends.
    class DecimalCommaLocale
    {
    public:
        // Compiles a tiny locale with localedef and switches LC_NUMERIC to it. No step reports
        // failure by itself: if the file can't be written, localedef is not installed or the
        // compile fails, m_active stays false and the caller has to ask IsActive.
        DecimalCommaLocale()
        {
            QFile definition(m_dir.filePath("definition"));
            if (!definition.open(QIODevice::WriteOnly))
                return;
            definition.write(
                "LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"\"\ngrouping -1\nEND LC_NUMERIC\n");
            // Closing flushes the buffered text; localedef, a separate process, could otherwise
            // read an incomplete definition.
            definition.close();
            // -c: localedef only warns about the categories the definition leaves out.
            QProcess localedef;
            localedef.start("localedef", { "-c", "-i", definition.fileName(), m_dir.filePath("decimalcomma") });
            localedef.waitForFinished();
            // LOCPATH must be set before setlocale, because the C library searches that directory
            // for the compiled locale.
            qputenv("LOCPATH", QFile::encodeName(m_dir.path()));
            m_active = std::setlocale(LC_NUMERIC, "decimalcomma") != nullptr;
        }
        // The body runs before m_dir is destroyed, so the process has left the locale before its
        // directory is deleted.
        ~DecimalCommaLocale()
        {
            std::setlocale(LC_NUMERIC, "C");
            qunsetenv("LOCPATH");
        }
        // The locale belongs to the whole process, so the destructor of a copy would reset it
        // while the first object still relies on it.
        DecimalCommaLocale(const DecimalCommaLocale&) = delete;
        DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

        bool IsActive() const { return m_active; }

    private:
        // Holds both the definition and the compiled locale, and removes them when the object
        // goes.
        QTemporaryDir m_dir;
        bool m_active = false;
    };

    // 33 bytes: a 12-byte full-box header, 4 + 4 + 12 bytes of fixed fields, and one zero byte
    // that serves as an empty null-terminated name. The offsets and sizes in meta() depend on this
    // length.
    Bytes HdlrBox() { return FullBox("hdlr", 0, 0, Cat({ U32(0), Text("pict"), Zeros(12), U8(0) })); }
}

class CoreBoxesTest : public QObject
{
    Q_OBJECT

private slots:
    void trackHeader_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("version 0") << 0;
        QTest::newRow("version 1") << 1;
        // Only version 1 selects 64-bit times; this row pins down that an unknown version falls
        // back to the 32-bit layout instead of failing.
        QTest::newRow("version 2 reads the 32-bit layout") << 2;
    }

    void trackHeader()
    {
        QFETCH(int, version);
        // The header carries the row's version while the payload is built as version 1 or 0, so
        // version 2 meets 32-bit fields. The five zero bytes at the end check that surplus payload
        // is tolerated.
        const auto tkhd = ParseBox<ISOBMFF::TKHD>(
            FullBox("tkhd", uint8_t(version), 7,
                    Cat({ TkhdPayload(version == 1 ? 1 : 0, 0x07800000, 0x04380000), Zeros(5) })),
            "tkhd");
        QVERIFY(tkhd);
        // Width is converted from 16.16 fixed point: 0x07800000 / 65536 = 1920. Volume and the
        // matrix are returned raw, hence 256 for 0x0100 below.
        QCOMPARE(tkhd->GetWidth(), 1920.0f);
        QCOMPARE(tkhd->GetHeight(), 1080.0f);
        QCOMPARE(tkhd->GetCreationTime(), uint64_t(11));
        QCOMPARE(tkhd->GetModificationTime(), uint64_t(22));
        QCOMPARE(tkhd->GetTrackID(), 3u);
        QCOMPARE(tkhd->GetDuration(), uint64_t(44));
        QCOMPARE(tkhd->GetLayer(), uint16_t(1));
        QCOMPARE(tkhd->GetAlternateGroup(), uint16_t(2));
        QCOMPARE(tkhd->GetVolume(), uint16_t(256));
        QCOMPARE(tkhd->GetMatrix().GetW(), 0x40000000u);
    }

    void trackHeaderDescription_data()
    {
        QTest::addColumn<bool>("decimalComma");
        QTest::newRow("C locale") << false;
        QTest::newRow("locale with a decimal comma") << true;
    }

    void trackHeaderDescription()
    {
        QFETCH(bool, decimalComma);
        // The optional keeps the locale in force until the slot returns, including the early
        // returns that QSKIP and a failed QCOMPARE make. It is built in place with emplace because
        // the class can't be copied.
        std::optional<DecimalCommaLocale> locale;
        if (decimalComma)
        {
            locale.emplace();
            if (!locale->IsActive())
                QSKIP("localedef could not build a locale with a decimal comma");
        }
        const auto tkhd =
            ParseBox<ISOBMFF::TKHD>(FullBox("tkhd", 0, 3, TkhdPayload(0, 0x07800000, 0x04380000)), "tkhd");
        // Both rows expect the same text, so width and height must print with a point even when
        // LC_NUMERIC asks for a comma; "1920,000000" would fail.
        QCOMPARE(tkhd->ToString(),
                 std::string("[ tkhd ]\n{\n"
                             "    - Version:           0\n"
                             "    - Flags:             0x00000003\n"
                             "    - Creation time:     11\n"
                             "    - Modification time: 22\n"
                             "    - Track ID:          3\n"
                             "    - Duration:          44\n"
                             "    - Layer:             1\n"
                             "    - Alternate group:   2\n"
                             "    - Volume:            256\n"
                             "    - Matrix:            { a = 65536, b = 0, u = 0, c = 0, d = 65536, v = 0, x = 0, y = "
                             "0, w = 1073741824 }\n"
                             "    - Width:             1920.000000\n"
                             "    - Height:            1080.000000\n}"));
    }

    void mediaHeader_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("version 0") << 0;
        QTest::newRow("version 1") << 1;
        QTest::newRow("version 2 reads the 32-bit layout") << 2;
    }

    void mediaHeader()
    {
        QFETCH(int, version);
        const auto time = [&](uint64_t value) { return version == 1 ? U64(value) : U32(uint32_t(value)); };
        // 0x55C4 packs a pad bit and three 5-bit letters: 0 10101 01110 00100 gives 0, 21, 14 and
        // 4. Counted from 'a' = 1, that spells "und".
        const auto mdhd =
            ParseBox<ISOBMFF::MDHD>(FullBox("mdhd", uint8_t(version), 0,
                                            Cat({ time(1), time(2), U32(90000), time(900000), U16(0x55C4), U16(9) })),
                                    "mdhd");
        QVERIFY(mdhd);
        QCOMPARE(mdhd->GetTimescale(), 90000u);
        QCOMPARE(mdhd->GetDuration(), uint64_t(900000));
        QCOMPARE(mdhd->GetPad(), uint8_t(0));
        QCOMPARE(mdhd->GetLanguage0(), uint8_t(21));
        QCOMPARE(mdhd->GetLanguage1(), uint8_t(14));
        QCOMPARE(mdhd->GetLanguage2(), uint8_t(4));
        QCOMPARE(mdhd->GetPredefined(), uint16_t(9));
        QCOMPARE(mdhd->ToString(),
                 std::string("[ mdhd ]\n{\n"
                             "    - Version:           "
                             + std::to_string(version)
                             + "\n"
                               "    - Flags:             0x00000000\n"
                               "    - Creation time:     1\n"
                               "    - Modification time: 2\n"
                               "    - Timescale:         90000\n"
                               "    - Duration:          900000\n"
                               "    - Pad:               0\n"
                               "    - Language0:         21\n"
                               "    - Language1:         14\n"
                               "    - Language2:         4\n"
                               "    - Predefined:        9\n}"));
    }

    void fileType()
    {
        Parser parser;
        // ftyp may come first in a file, so no leading free box is needed. The last 16 characters
        // split into four brands of four, and the one equal to the major brand stays in the list.
        parser.Parse(Box("ftyp", Cat({ Text("isom"), U32(512), Text("isomiso2avc1mp41") })));
        const auto ftyp = std::dynamic_pointer_cast<ISOBMFF::FTYP>(parser.GetFile()->GetBox("ftyp"));
        QVERIFY(ftyp);
        QCOMPARE(ftyp->GetMajorBrand(), std::string("isom"));
        QCOMPARE(ftyp->GetMinorVersion(), 512u);
        QCOMPARE(ftyp->GetCompatibleBrands(), (std::vector<std::string> { "isom", "iso2", "avc1", "mp41" }));
        QCOMPARE(ftyp->ToString(),
                 std::string("[ ftyp ]\n{\n"
                             "    - Major brand:       isom\n"
                             "    - Minor version:     512\n"
                             "    - Compatible brands: isom, iso2, avc1, mp41\n}"));
        QCOMPARE(parser.GetPreferredStringType(), Parser::StringType::NULLTerminated);

        parser.SetPreferredStringType(Parser::StringType::Pascal);
        // After the 8 fixed bytes only two are left, too few for a four-character brand, so
        // parsing fails. The string type chosen beforehand must survive that failure, as the next
        // check shows.
        QCOMPARE(ErrorOf([&] { parser.Parse(Box("ftyp", Cat({ Text("isom"), U32(0), Text("is") }))); }), notEnough);
        QCOMPARE(parser.GetPreferredStringType(), Parser::StringType::Pascal);
    }

    void meta()
    {
        // A meta box at offset 1000, size 45: a zero full-box header and one 33-byte hdlr box.
        const Bytes hdlr = HdlrBox();
        QCOMPARE(hdlr.size(), size_t(33));
        const auto meta = ParseBox<ISOBMFF::META>(FullBox("meta", 0, 0, hdlr), "meta", 992);
        QVERIFY(meta);
        QCOMPARE(meta->GetOffset(), uint64_t(1000));
        // The box size leaves out the 8-byte box header: 4 bytes of version and flags plus the
        // 33-byte hdlr. The child therefore starts at 1000 + 8 + 4 = 1012.
        QCOMPARE(meta->GetBoxSize(), uint64_t(37));
        QCOMPARE(meta->GetBox("hdlr")->GetOffset(), uint64_t(1012));
        const std::string description = meta->ToString();
        // Only the start and the end are compared, so changes to the hdlr description don't break
        // this test.
        QVERIFY(
            description.starts_with("[ meta ]\n{\n    - Version: 0\n    - Flags:   0x00000000\n}\n{\n    [ hdlr ]"));
        QVERIFY(description.ends_with("\n}"));

        // QuickTime style: no full-box header, the handler starts the payload.
        const auto quickTime = ParseBox<ISOBMFF::META>(Box("meta", hdlr), "meta", 992);
        // With no version field in the payload, the version reads as 0, and the child starts 4
        // bytes earlier, at 1000 + 8.
        QCOMPARE(quickTime->GetVersion(), uint8_t(0));
        QCOMPARE(quickTime->GetBox("hdlr")->GetOffset(), uint64_t(1008));
        QCOMPARE(quickTime->GetBoxSize(), uint64_t(33));
    }

    void sampleDescription()
    {
        // The entry count says 2 but only one entry follows. The result is one box and no error:
        // the end of the payload ends the list, not the count.
        const auto stsd =
            ParseBox<ISOBMFF::STSD>(FullBox("stsd", 0, 0, Cat({ U32(2), Box("avc1", Zeros(78)) })), "stsd");
        QVERIFY(stsd);
        QCOMPARE(stsd->GetBoxes().size(), size_t(1));
        QCOMPARE(stsd->GetBoxes()[0]->GetName(), std::string("avc1"));
        // The entry stays a plain box, so its 78 bytes of fields are kept as data and not read as
        // child boxes.
        QVERIFY(ParsedBoxes::IsPlainBox(stsd->GetBoxes()[0]));
        // The stsd box starts at 8, after the empty free box; its 12-byte full-box header and
        // 4-byte count put the first entry 16 bytes further on.
        QCOMPARE(stsd->GetBoxes()[0]->GetOffset(), uint64_t(8 + 16));
    }

    void truncatedPayloads_data()
    {
        QTest::addColumn<Bytes>("box");
        QTest::addColumn<QString>("error");

        QTest::newRow("ftyp of 7 bytes") << Box("ftyp", Zeros(7)) << notEnough;
        // Too short even for a version and flags field, this one fails on a seek and not on a
        // read, which is why the table carries the expected message.
        QTest::newRow("meta of 3 bytes") << Box("meta", Zeros(3)) << QStringLiteral("Invalid seek offset");
        QTest::newRow("meta of 6 bytes") << Box("meta", Zeros(6)) << notEnough;
        QTest::newRow("meta header only") << FullBox("meta", 0, 0) << notEnough;
        // The hdlr child is complete; the three bytes after it can't hold another 8-byte box
        // header.
        QTest::newRow("meta with bad child") << FullBox("meta", 0, 0, Cat({ HdlrBox(), Zeros(3) })) << notEnough;
        QTest::newRow("mdhd v0 short") << FullBox("mdhd", 0, 0, Zeros(19)) << notEnough;
        // 24 bytes would satisfy the 20-byte version 0 layout but not the 32 bytes of version 1,
        // so the row also proves that the version picks the layout. The tkhd rows do the same with
        // 79 of 80 and 80 of 92 bytes.
        QTest::newRow("mdhd v1 short") << FullBox("mdhd", 1, 0, Zeros(24)) << notEnough;
        QTest::newRow("tkhd v0 short") << FullBox("tkhd", 0, 0, Zeros(79)) << notEnough;
        QTest::newRow("tkhd v1 short") << FullBox("tkhd", 1, 0, Zeros(80)) << notEnough;
        QTest::newRow("stsd of 7 bytes") << Box("stsd", Zeros(7)) << notEnough;
        QTest::newRow("stsd with bad entry") << FullBox("stsd", 0, 0, Cat({ U32(1), Header(9, "avc1") })) << notEnough;
    }

    void truncatedPayloads()
    {
        QFETCH(Bytes, box);
        QFETCH(QString, error);
        // No box is called "none"; the returned pointer is ignored, since only the error raised
        // while parsing matters.
        QCOMPARE(ErrorOf([&] { ParseBox<ISOBMFF::Box>(box, "none"); }), error);
    }
};

QTEST_APPLESS_MAIN(CoreBoxesTest)
#include "tst_coreboxes.moc"
