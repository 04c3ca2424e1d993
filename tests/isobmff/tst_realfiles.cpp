// Real files: ffmpeg clips and signed exports made by the fixture builder.

#include "ParsedBoxes.h"

#include <isobmff/ContainerBox.h>
#include <isobmff/FTYP.h>
#include <isobmff/File.h>
#include <isobmff/MDHD.h>
#include <isobmff/META.h>
#include <isobmff/Parser.h>
#include <isobmff/STSD.h>
#include <isobmff/TKHD.h>

#include <QFileInfo>
#include <QTest>

#include <algorithm>

namespace
{
    // The directory comes from the environment. When the variable is unset the path becomes
    // "/h264.mp4" or the like, and the parse fails on opening it; the test is not skipped.
    std::string Fixture(const char* name)
    {
        return (qEnvironmentVariable("ZELVAR_FIXTURE_DIR") + "/" + name + ".mp4").toStdString();
    }
}

// Runs the parser over complete files, where the sizes and nesting were written by other programs
// and not by the byte helpers of the other tests.
class RealFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void clips_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sampleEntry");
        QTest::addColumn<int>("tracks");
        QTest::newRow("H.264") << "h264"
                               << "avc1" << 1;
        QTest::newRow("H.264 with audio") << "h264_audio"
                                          << "avc1" << 2;
        QTest::newRow("H.265 with audio") << "h265_audio"
                                          << "hvc1" << 2;
    }

    void clips()
    {
        QFETCH(QString, name);
        QFETCH(QString, sampleEntry);
        QFETCH(int, tracks);

        // Each clip is parsed with its media data read and then with it skipped; every check below
        // must hold both ways.
        for (uint64_t options : { uint64_t { 0 }, uint64_t { ISOBMFF::Parser::SkipMdatPayload } })
        {
            ISOBMFF::Parser parser;
            parser.SetOptions(options);
            parser.Parse(Fixture(qPrintable(name)));
            const auto file = parser.GetFile();
            // The cast checks the class that was made, not just that a box of this name exists.
            QVERIFY(std::dynamic_pointer_cast<ISOBMFF::FTYP>(file->GetBox("ftyp")));

            const auto moov = std::dynamic_pointer_cast<ISOBMFF::ContainerBox>(file->GetBox("moov"));
            QVERIFY(moov);
            QCOMPARE(int(moov->GetBoxes("trak").size()), tracks);

            // ffmpeg writes the video track first.
            using ParsedBoxes::Find;
            const auto trak = moov->GetBox("trak");
            const auto tkhd = Find<ISOBMFF::TKHD>(trak, { "tkhd" });
            QVERIFY(tkhd);
            // The header stores 16.16 fixed point; whole numbers such as 320 are exact as floats.
            QCOMPARE(tkhd->GetWidth(), 320.0f);
            QCOMPARE(tkhd->GetHeight(), 240.0f);
            QVERIFY(Find<ISOBMFF::MDHD>(trak, { "mdia", "mdhd" })->GetTimescale() > 0);
            const auto stsd = Find<ISOBMFF::STSD>(trak, { "mdia", "minf", "stbl", "stsd" });
            QVERIFY(stsd);
            // The first sample entry's type names the codec. at() throws on an empty list, where
            // [] would be undefined.
            QCOMPARE(QString::fromStdString(stsd->GetBoxes().at(0)->GetName()), sampleEntry);
            // Skipped media data still counts towards the file's size.
            QCOMPARE(file->GetBoxSize(), uint64_t(QFileInfo(QString::fromStdString(Fixture(qPrintable(name)))).size()));
        }
    }

    void signedExportMetaSpansItsPayload()
    {
        ISOBMFF::Parser parser;
        parser.SetOptions(ISOBMFF::Parser::SkipMdatPayload);
        parser.Parse(Fixture("signed_h264"));
        const auto file = parser.GetFile();
        // Kept in one local, so that begin, end and next belong to the same vector.
        const auto boxes = file->GetBoxes();
        const auto meta = std::dynamic_pointer_cast<ISOBMFF::META>(file->GetBox("meta"));
        QVERIFY(meta);
        QVERIFY(meta->GetBox("ipro"));

        // 32-bit size: an 8-byte header, then the consumed payload, then the next box or the end.
        const auto next = std::find(boxes.begin(), boxes.end(), meta) + 1;
        const uint64_t end = next == boxes.end() ? file->GetBoxSize() : (*next)->GetOffset();
        // For the meta box GetBoxSize excludes the header, hence the 8. At offset 1000 with a
        // payload of 500, the next box must start at 1508; a smaller sum would mean that meta left
        // part of its payload unread.
        QCOMPARE(meta->GetOffset() + 8 + meta->GetBoxSize(), end);
    }
};

QTEST_GUILESS_MAIN(RealFilesTest)
#include "tst_realfiles.moc"
