/*
 * Checks how the parser decodes two header boxes of a movie, mvhd and hdlr, and how each prints
 * itself. Helpers put a box body together field by field, FullBox adds version and flags, and the
 * result is parsed inside a moov, so the tests go through the parser and not through a box class
 * alone. Qt Test calls a _data slot before the slot of the same name and then runs that slot once
 * per row, each row filling the columns in the order they were added.
 */
#include "ParsedBoxes.h"

#include <isobmff/HDLR.h>
#include <isobmff/MVHD.h>

#include <QTest>

using namespace BoxBytes;
using namespace ParsedBoxes;

// Lets Bytes be the type of a test data column, whose values travel through Qt's meta-type system.
Q_DECLARE_METATYPE(Bytes)

namespace
{
    // Nine words in file order a, b, u, c, d, v, x, y, w. In a and d, 1.0 is 16.16 fixed point
    // (0x10000); in w it is 2.30 (0x40000000), so the ones of the diagonal differ in value.
    Bytes IdentityMatrix()
    {
        return Cat({ U32(0x10000), U32(0), U32(0), U32(0), U32(0x10000), U32(0), U32(0), U32(0), U32(0x40000000) });
    }

    // Times and duration 32 or 64 bits wide, then the fields of a standard movie header.
    Bytes MvhdBody(bool wide, uint64_t creation, uint64_t modification, uint32_t timescale, uint64_t duration)
    {
        // Only the two times and the duration change width. The body is 96 bytes narrow and 108
        // wide, three fields growing by 4 bytes each.
        const int width = wide ? 8 : 4;
        return Cat({ BigEndian(creation, width), BigEndian(modification, width), U32(timescale),
                     BigEndian(duration, width), U32(0x10000), U16(0x100), Zeros(2 + 8), IdentityMatrix(), Zeros(24),
                     U32(2) });
    }

    // The name comes last and as raw bytes, so that a row picks its encoding. The predefined word
    // and the first of the three reserved words can be set because their values also decide how
    // the name is read.
    Bytes Hdlr(uint32_t predefined, const std::string& type, uint32_t reserved0, const Bytes& name)
    {
        return FullBox("hdlr", 0, 0, Cat({ U32(predefined), Text(type), U32(reserved0), Zeros(8), name }));
    }
}

class MovieHeaderBoxesTest : public QObject
{
    Q_OBJECT

private slots:
    void mvhdLayouts_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<Bytes>("body");
        QTest::addColumn<quint64>("creation");
        QTest::addColumn<quint64>("duration");

        // The ULL suffix is needed: a row's value must have the exact type of its column, and
        // quint64 is unsigned long long. Values this close to the top of 32 bits would turn into
        // far larger ones if they were sign-extended to 64.
        QTest::newRow("version 0") << 0 << MvhdBody(false, 0xFFFFFFF0, 7, 1000, 0xFFFFFFFF) << 0xFFFFFFF0ULL
                                   << 0xFFFFFFFFULL;
        // Both values lie beyond 32 bits; cut to their low 32 bits, either would be 0.
        QTest::newRow("version 1") << 1 << MvhdBody(true, 0x100000000, 7, 1000, 0x200000000) << 0x100000000ULL
                                   << 0x200000000ULL;
        // A version above 1 does not widen the fields. Read wide, this body would give a creation
        // time of 0x500000007, the 5 and the 7 run together.
        QTest::newRow("version 2 reads the narrow layout")
            << 2 << MvhdBody(false, 5, 7, 1000, 40000) << 5ULL << 40000ULL;
        QTest::newRow("surplus bytes are ignored")
            << 0 << Cat({ MvhdBody(false, 5, 7, 1000, 40000), Zeros(3) }) << 5ULL << 40000ULL;
    }

    void mvhdLayouts()
    {
        QFETCH(int, version);
        QFETCH(Bytes, body);
        QFETCH(quint64, creation);
        QFETCH(quint64, duration);

        const auto mvhd = ParseInMoov<ISOBMFF::MVHD>(FullBox("mvhd", uint8_t(version), 0, body), "mvhd");
        QVERIFY(mvhd);
        QCOMPARE(mvhd->GetVersion(), uint8_t(version));
        QCOMPARE(mvhd->GetCreationTime(), creation);
        // From here on, apart from the duration, the expected values are the same in every row, so
        // a wrong width earlier in the body shows up as a shifted value.
        QCOMPARE(mvhd->GetModificationTime(), uint64_t(7));
        QCOMPARE(mvhd->GetTimescale(), uint32_t(1000));
        QCOMPARE(mvhd->GetDuration(), duration);
        QCOMPARE(mvhd->GetRate(), uint32_t(0x10000));
        QCOMPARE(mvhd->GetVolume(), uint16_t(0x100));
        QCOMPARE(mvhd->GetMatrix().GetW(), uint32_t(0x40000000));
        QCOMPARE(mvhd->GetNextTrackID(), uint32_t(2));
    }

    void mvhdTruncated_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("wide");

        QTest::newRow("version 0") << 0 << false;
        QTest::newRow("version 1") << 1 << true;
    }

    void mvhdTruncated()
    {
        QFETCH(int, version);
        QFETCH(bool, wide);

        Bytes body = MvhdBody(wide, 1, 2, 3, 4);
        // Pins the helper's own size first, 100 or 112 bytes with the 4 of version and flags, so
        // that the byte dropped next is the last one of the next track ID.
        QCOMPARE(body.size() + 4, wide ? 112u : 100u);
        body.pop_back();
        QCOMPARE(ParseErrorInMoov(FullBox("mvhd", uint8_t(version), 0, body)),
                 QStringLiteral("Invalid read - Not enough data available"));
    }

    void mvhdDescription()
    {
        const auto mvhd = ParseInMoov<ISOBMFF::MVHD>(FullBox("mvhd", 0, 0, MvhdBody(false, 1, 2, 600, 3000)), "mvhd");
        QVERIFY(mvhd);
        // Rate, volume and matrix print as the stored integers: 65536 is 0x10000, not 1.0. The
        // matrix is a single line, since its two literals have no comma between them and are
        // joined.
        QCOMPARE(
            mvhd->ToString(),
            Lines({ "[ mvhd ]", "{", "    - Version:           0", "    - Flags:             0x00000000",
                    "    - Creation time:     1", "    - Modification time: 2", "    - Timescale:         600",
                    "    - Duration:          3000", "    - Rate:              65536", "    - Volume:            256",
                    "    - Matrix:            { a = 65536, b = 0, u = 0, c = 0, d = 65536, v = 0, x = 0, y = 0, "
                    "w = 1073741824 }",
                    "    - Next track ID:     2", "}" }));
    }

    void hdlrName_data()
    {
        QTest::addColumn<Bytes>("file"); // ftyp (or nothing) followed by a moov holding the hdlr
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");

        // Both encodings end in zero padding, which must not become part of the name.
        const Bytes terminated = Cat({ CString("VideoHandler"), Zeros(3) });
        const Bytes pascal = Cat({ U8(5), Text("Alias"), Zeros(2) });
        // The ftyp stands before the moov so that its brand is known when the hdlr is read. A
        // brand has four characters, hence the two spaces in "qt  ".
        const auto inMoov = [](const Bytes& hdlr, const std::string& brand = "isom") {
            return Cat({ Ftyp(brand), Box("moov", hdlr) });
        };
        const QString truncated = QStringLiteral("Invalid read - Not enough data available");

        QTest::newRow("no name") << inMoov(Hdlr(0, "vide", 0, {})) << ""
                                 << "";
        QTest::newRow("zero-terminated before padding") << inMoov(Hdlr(0, "vide", 0, terminated)) << "VideoHandler"
                                                        << "";
        QTest::newRow("qt brand reads Pascal") << inMoov(Hdlr(0, "vide", 0, pascal), "qt  ") << "Alias"
                                               << "";
        QTest::newRow("mhlr component reads Pascal") << inMoov(Hdlr(0x6D686C72, "vide", 0, pascal)) << "Alias"
                                                     << "";
        QTest::newRow("appl manufacturer reads Pascal") << inMoov(Hdlr(0, "vide", 0x6170706C, pascal)) << "Alias"
                                                        << "";
        QTest::newRow("no terminator: the rest of the payload") << inMoov(Hdlr(0, "vide", 0, Text("Video"))) << "Video"
                                                                << "";
        // The brand is isom, yet 12 is exactly the number of bytes that follow, so the byte is
        // taken as a count and dropped.
        QTest::newRow("no terminator behind a length byte: the bytes it counts")
            << inMoov(Hdlr(0, "vide", 0, Cat({ U8(12), Text("VideoHandler") }))) << "VideoHandler"
            << "";
        // 11 does not match the 12 bytes that follow, so it stays in the name as a character. The
        // \x0B escape ends before the V, which is no hex digit.
        QTest::newRow("no terminator behind a byte that is no length: kept")
            << inMoov(Hdlr(0, "vide", 0, Cat({ U8(11), Text("VideoHandler") }))) << "\x0BVideoHandler"
            << "";
        // The count asks for 9 bytes and 5 are left. Under the qt brand that fails the parse; the
        // name is not shortened to what is there.
        QTest::newRow("Pascal length past the end")
            << inMoov(Hdlr(0, "vide", 0, Cat({ U8(9), Text("Alias") })), "qt  ") << "" << truncated;
        // After the 8 bytes of predefined word and type come 11 of the 12 reserved bytes, one
        // short of where a name could start.
        QTest::newRow("cut inside the reserved words")
            << inMoov(FullBox("hdlr", 0, 0, Cat({ U32(0), Text("vide"), Zeros(11) }))) << "" << truncated;
    }

    void hdlrName()
    {
        QFETCH(Bytes, file);
        QFETCH(QString, name);
        QFETCH(QString, error);

        std::shared_ptr<ISOBMFF::HDLR> hdlr;
        // Assigned inside the lambda, hdlr stays null when the parse throws, so the error rows
        // must return before it is used.
        QCOMPARE(ErrorOf([&] { hdlr = ParseAndFind<ISOBMFF::HDLR>(file, { "moov", "hdlr" }); }), error);
        if (!error.isEmpty())
            return;
        QVERIFY(hdlr);
        QCOMPARE(hdlr->GetHandlerType(), std::string("vide"));
        QCOMPARE(QString::fromStdString(hdlr->GetHandlerName()), name);
    }

    void hdlrDescription()
    {
        const auto hdlr = ParseInMoov<ISOBMFF::HDLR>(Hdlr(0, "soun", 0, CString("Sound")), "hdlr");
        QVERIFY(hdlr);
        QCOMPARE(hdlr->ToString(),
                 Lines({ "[ hdlr ]", "{", "    - Version:      0", "    - Flags:        0x00000000",
                         "    - Handler type: soun", "    - Handler name: Sound", "}" }));
    }
};

QTEST_APPLESS_MAIN(MovieHeaderBoxesTest)
#include "tst_movieheaderboxes.moc"
