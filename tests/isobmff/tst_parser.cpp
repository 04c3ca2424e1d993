/*
 * Tests the parser as a whole: which data it accepts, how it reads from a path, from bytes and
 * from an open stream, how box types are mapped to classes, and what a Parser keeps from one parse
 * to the next. Inputs are built in memory, some then written to a temporary directory, and the
 * checks look at the box tree, its offsets and counts, or the exact text of an error. Options and
 * registrations apply to later parses, and several tests reuse one Parser, so the order of their
 * steps matters.
 */
#include "BoxBytes.h"
#include "ParsedBoxes.h"

#include <isobmff/BinaryDataStream.h>
#include <isobmff/ContainerBox.h>
#include <isobmff/File.h>
#include <isobmff/FullBox.h>
#include <isobmff/Parser.h>
#include <isobmff/TKHD.h>

#include <QTemporaryDir>
#include <QTest>

#include <fstream>

using namespace BoxBytes;
using ISOBMFF::Parser;

using ParsedBoxes::ErrorOf;

Q_DECLARE_METATYPE(BoxBytes::Bytes)

class ParserTest : public QObject
{
    Q_OBJECT

private slots:
    void recognisesIsoFiles_data()
    {
        QTest::addColumn<Bytes>("bytes");
        QTest::addColumn<QString>("error");

        QTest::newRow("first box ftyp") << Box("ftyp", Cat({ Text("isom"), U32(0) })) << QString();
        // An empty box of one of these types is enough to be accepted: the type of the first box
        // decides, and no ftyp is required.
        for (const char* type : { "moov", "free", "mdat", "wide", "skip", "pnot", "sinf" })
            QTest::addRow("first box %s", type) << Box(type) << QString();
        const QString notIso = QStringLiteral("Data is not an ISO media file");
        // A well-formed box is still refused when its type is not one that may open a file; the
        // uuid row shows the same with a payload.
        QTest::newRow("styp") << Box("styp") << notIso;
        QTest::newRow("uuid") << Box("uuid", Zeros(16)) << notIso;
        // The size field agrees with the data, but 7 bytes cannot hold the 8-byte header of a box.
        QTest::newRow("seven bytes") << Bytes { 0, 0, 0, 7, 'f', 't', 'y' } << notIso;
        QTest::newRow("text") << Text("hello, this is not a video file") << notIso;
        // No data at all is a read error and not an unknown format; an empty file on disk gives
        // the same text.
        QTest::newRow("empty") << Bytes() << QStringLiteral("Cannot read file");
    }

    void recognisesIsoFiles()
    {
        QFETCH(Bytes, bytes);
        QFETCH(QString, error);
        // A new Parser for each row, so that no row sees state left by an earlier one.
        QCOMPARE(ErrorOf([&] { Parser().Parse(bytes); }), error);
    }

    void parsesFilesOnDisk()
    {
        QCOMPARE(ErrorOf([] { Parser().Parse(std::string("/nonexistent.mp4")); }),
                 QStringLiteral("Invalid file stream"));

        QTemporaryDir dir;
        const std::string empty = dir.filePath("empty.mp4").toStdString();
        // Creates a file of zero bytes. It opens, so the error differs from that of the missing
        // path above.
        std::ofstream(empty).close();
        QCOMPARE(ErrorOf([&] { Parser().Parse(empty); }), QStringLiteral("Cannot read file"));

        const std::string path = dir.filePath("ok.mp4").toStdString();
        const Bytes bytes = Cat({ Box("free", Zeros(4)), Box("moov", Box("trak")) });
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the parser opens it. Binary mode keeps bytes that look like line ends
        // unchanged.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        Parser parser(path);
        QCOMPARE(parser.GetFile()->GetBoxes().size(), size_t(2));
        // The free box takes 8 bytes of header and 4 of payload, so the moov starts at 12. With
        // its empty trak it adds 16, and the file's size is 28.
        QCOMPARE(parser.GetFile()->GetBox("moov")->GetOffset(), uint64_t(12));
        QCOMPARE(parser.GetFile()->GetBoxSize(), uint64_t(bytes.size()));
        // Boxes of every level count, and each parse counts afresh.
        QCOMPARE(parser.GetBoxCount(), uint64_t(3));
        parser.Parse(path);
        QCOMPARE(parser.GetBoxCount(), uint64_t(3));
    }

    // A file read through the stream's buffer gives the tree its bytes give: many small boxes
    // whose headers fall across the buffer's edges at every alignment, a payload larger than the
    // buffer, a container behind it and a skipped mdat.
    void parsesManySmallBoxesFromDiskAsFromBytes()
    {
        Bytes bytes = Box("ftyp", Cat({ Text("isom"), U32(0) }));
        for (std::size_t i = 0; i < 20000; ++i)
        {
            // Payloads of 0 to 28 bytes make boxes of 8 to 36 bytes, about 440000 bytes in all.
            const Bytes box = Box(i % 2 ? "prft" : "free", Zeros(i % 29));
            bytes.insert(bytes.end(), box.begin(), box.end());
        }
        // The small free box at the very end shows that reading resumes at the right place after
        // the skipped mdat.
        for (const Bytes& box : { LargeBox("uuid", Zeros(200000)), Box("moov", Cat({ Box("trak"), Box("udta") })),
                                  Box("mdat", Zeros(70000)), Box("free", Zeros(3)) })
            bytes.insert(bytes.end(), box.begin(), box.end());

        QTemporaryDir dir;
        const std::string path = dir.filePath("many.mp4").toStdString();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        Parser fromDisk, fromBytes;
        for (Parser* parser : { &fromDisk, &fromBytes })
            parser->SetOptions(Parser::SkipMdatPayload);
        fromDisk.Parse(path);
        fromBytes.Parse(bytes);

        const auto diskBoxes = fromDisk.GetFile()->GetBoxes();
        const auto byteBoxes = fromBytes.GetFile()->GetBoxes();
        // One ftyp, 20000 small boxes and the four behind them. The equal sizes checked next also
        // keep the loop's index valid for both lists, as a failed QCOMPARE leaves the test.
        QCOMPARE(diskBoxes.size(), size_t(20005));
        QCOMPARE(diskBoxes.size(), byteBoxes.size());
        for (std::size_t i = 0; i < diskBoxes.size(); ++i)
        {
            QCOMPARE(diskBoxes[i]->GetName(), byteBoxes[i]->GetName());
            QCOMPARE(diskBoxes[i]->GetData(), byteBoxes[i]->GetData());
            if (diskBoxes[i]->GetName() != "mdat")
                QCOMPARE(diskBoxes[i]->GetOffset(), byteBoxes[i]->GetOffset());
        }
        // The loop compares top-level boxes only; the text of the moov brings in its children.
        QCOMPARE(fromDisk.GetFile()->GetBox("moov")->ToString(), fromBytes.GetFile()->GetBox("moov")->ToString());
        QCOMPARE(fromDisk.GetFile()->GetBoxSize(), uint64_t(bytes.size()));
    }

    void parsesFromStreamPosition()
    {
        // 100 bytes of something else, then the boxes; offsets add the stream's file offset.
        ISOBMFF::BinaryDataStream stream(Cat({ Text(std::string(100, 'x')), Box("free", Zeros(4)), Box("skip") }),
                                         5000);
        // Parsing starts where the stream stands. From the beginning, the first type read would be
        // "xxxx".
        stream.Seek(100, ISOBMFF::BinaryStream::SeekDirection::Begin);
        Parser parser(stream);
        const auto boxes = parser.GetFile()->GetBoxes();
        QCOMPARE(boxes.size(), size_t(2));
        // 5000 of file offset plus 100 of position; the free box is 12 bytes long, which puts the
        // next one at 5112.
        QCOMPARE(boxes[0]->GetOffset(), uint64_t(5100));
        QCOMPARE(boxes[1]->GetOffset(), uint64_t(5112));
    }

    void registry()
    {
        Parser parser;
        // The factory's own box has a valid name, so the error can only come from the three
        // characters being registered.
        QCOMPARE(ErrorOf([&] { parser.RegisterBox("abc", [] { return std::make_shared<ISOBMFF::Box>("abc "); }); }),
                 QStringLiteral("Box name should be 4 characters long"));
        QCOMPARE(ErrorOf([&] { parser.RegisterContainerBox("abcde"); }),
                 QStringLiteral("Box name should be 4 characters long"));

        // Default: tkhd is a TKHD; a replacement factory wins for later parses.
        QVERIFY(std::dynamic_pointer_cast<ISOBMFF::TKHD>(parser.CreateBox("tkhd", 7)));
        // The second argument of CreateBox becomes the offset of the new box.
        QCOMPARE(parser.CreateBox("tkhd", 7)->GetOffset(), uint64_t(7));
        parser.RegisterBox("tkhd", [] { return std::make_shared<ISOBMFF::FullBox>("tkhd"); });
        QVERIFY(!std::dynamic_pointer_cast<ISOBMFF::TKHD>(parser.CreateBox("tkhd", 0)));

        // A null factory and a factory that returns null differ: the first gives a plain box, the
        // second gives no box at all.
        parser.RegisterBox("abcd", nullptr);
        QVERIFY(ParsedBoxes::IsPlainBox(parser.CreateBox("abcd", 0)));
        parser.RegisterBox("none", [] { return std::shared_ptr<ISOBMFF::Box>(); });
        QVERIFY(!parser.CreateBox("none", 0));
        // The box without an object is left out of the tree, but its 11 bytes are still passed, so
        // the skip behind it is found. The free box in front gives the data an accepted first
        // type.
        parser.Parse(Cat({ Box("free"), Box("none", Zeros(3)), Box("skip") }));
        QCOMPARE(parser.GetFile()->GetBoxes().size(), size_t(2));

        parser.RegisterContainerBox("cont");
        parser.Parse(Cat({ Box("free"), Box("cont", Box("skip")) }));
        const auto cont = std::dynamic_pointer_cast<ISOBMFF::ContainerBox>(parser.GetFile()->GetBox("cont"));
        QVERIFY(cont);
        QCOMPARE(cont->GetBoxes().size(), size_t(1));

        // A copy makes the default registrations again over the copied registry.
        Parser copy = parser;
        // The default for tkhd replaces the caller's factory in the copy, while cont, which has no
        // default, keeps its registration. Code that copies a Parser must register its
        // replacements again.
        QVERIFY(std::dynamic_pointer_cast<ISOBMFF::TKHD>(copy.CreateBox("tkhd", 0)));
        QVERIFY(std::dynamic_pointer_cast<ISOBMFF::ContainerBox>(copy.CreateBox("cont", 0)));
        // The copy refers to the same File object; the box tree is not cloned.
        QCOMPARE(copy.GetFile(), parser.GetFile());
    }

    void defaultContainers()
    {
        Parser parser;
        for (const char* type : { "moov", "trak", "edts", "mdia", "minf", "stbl", "mvex", "moof", "traf", "mfra",
                                  "meco", "mere", "dinf", "sinf", "iprp", "fiin", "paen", "strk", "tapt", "schi" })
            QVERIFY2(std::dynamic_pointer_cast<ISOBMFF::ContainerBox>(parser.CreateBox(type, 0)), type);
        // ipro and avc1 come out plain here, although other formats of the family nest boxes in
        // them.
        for (const char* type : { "mdat", "free", "uuid", "ipro", "avc1" })
            QVERIFY2(ParsedBoxes::IsPlainBox(parser.CreateBox(type, 0)), type);
    }

    void failedParseKeepsCompletedBoxes()
    {
        Parser parser;
        QVERIFY(!parser.GetFile());
        QCOMPARE(ErrorOf([&] {
                     // The moov claims 50 bytes, 42 after its header, and only the 8 of the skip
                     // box follow. The failed moov is not added, so the free box stays alone in
                     // the tree.
                     parser.Parse(Cat({ Box("free"), Header(50, "moov"), Box("skip") }));
                 }),
                 QStringLiteral("Invalid read - Not enough data available"));
        QVERIFY(parser.GetFile());
        QCOMPARE(parser.GetFile()->GetBoxes().size(), size_t(1));
    }

    void skipMdatPayload()
    {
        Parser parser;
        // Set as a bare number, which pins the option's value to 1 for callers that store it.
        parser.SetOptions(1);
        QVERIFY(parser.HasOption(Parser::SkipMdatPayload));
        parser.Parse(Cat({ Box("ftyp", Cat({ Text("isom"), U32(0) })), Box("mdat", Text("payload")), Box("free") }));
        const auto mdat = parser.GetFile()->GetBox("mdat");
        QVERIFY(mdat);
        // Skipping drops the bytes but keeps the box, and the free box behind it is still found.
        QVERIFY(mdat->GetData().empty());
        QCOMPARE(parser.GetFile()->GetBoxes().size(), size_t(3));

        parser.RemoveOption(Parser::SkipMdatPayload);
        QVERIFY(!parser.HasOption(Parser::SkipMdatPayload));
        QCOMPARE(parser.GetOptions(), uint64_t(0));
        parser.AddOption(Parser::SkipMdatPayload);
        QCOMPARE(parser.GetOptions(), uint64_t(1));
        parser.RemoveOption(Parser::SkipMdatPayload);
        // Options last across parses, so the payload comes back only because the option was
        // removed first.
        parser.Parse(Cat({ Box("mdat", Text("payload")) }));
        QCOMPARE(parser.GetFile()->GetBox("mdat")->GetData(), Text("payload"));
    }

    void info()
    {
        Parser parser;
        // A local on the stack: the parser hands back the same address and must not free it.
        int value = 0;
        QCOMPARE(parser.GetInfo("iref"), nullptr);
        parser.SetInfo("iref", &value);
        QCOMPARE(parser.GetInfo("iref"), static_cast<void*>(&value));
        // Storing null reads back like a name that was never set, so GetInfo cannot tell the two
        // apart.
        parser.SetInfo("iref", nullptr);
        QCOMPARE(parser.GetInfo("iref"), nullptr);
    }

    void preferredStringType()
    {
        Parser parser;
        QCOMPARE(parser.GetPreferredStringType(), Parser::StringType::NULLTerminated);
        parser.Parse(Box("ftyp", Cat({ Text("qt  "), U32(0) })));
        QCOMPARE(parser.GetPreferredStringType(), Parser::StringType::Pascal);
        // Without an ftyp the preference of the previous parse stays. A Parser reused for such
        // data reads its strings as the last brand asked for, until another ftyp sets it anew.
        parser.Parse(Box("moov"));
        QCOMPARE(parser.GetPreferredStringType(), Parser::StringType::Pascal);
        parser.Parse(Box("ftyp", Cat({ Text("isom"), U32(0) })));
        QCOMPARE(parser.GetPreferredStringType(), Parser::StringType::NULLTerminated);
    }
};

QTEST_APPLESS_MAIN(ParserTest)
#include "tst_parser.moc"
