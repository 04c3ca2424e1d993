// A real H.265 clip written by ffmpeg, parsed with the default registrations.

#include "ParsedBoxes.h"

#include <isobmff/BinaryDataStream.h>
#include <isobmff/ContainerBox.h>
#include <isobmff/DREF.h>
#include <isobmff/HDLR.h>
#include <isobmff/HVCC.h>
#include <isobmff/MVHD.h>
#include <isobmff/STSD.h>
#include <isobmff/STSS.h>
#include <isobmff/STTS.h>
#include <isobmff/URL.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace ParsedBoxes;

namespace
{
    // Fields of a visual sample entry before its child boxes.
    constexpr std::size_t VisualSampleEntrySize = 78;
}

// The slots share one clip: initTestCase encodes and parses it once, and the others only read
// m_parser and m_stbl. QTest runs initTestCase first and skips the rest if it fails, so they use
// both without checking. The machine needs an ffmpeg with the libx265 encoder.
class H265ClipTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_directory.isValid());
        m_path = m_directory.filePath("clip.mp4");
        QProcess ffmpeg;
        // Later checks rest on these arguments: one second at 25 frames gives 25 samples and 1000
        // ms, yuv420p gives chroma format 1 and 8-bit depth, and the hvc1 tag is the name under
        // which the sample entry is looked up.
        ffmpeg.start("ffmpeg",
                     { "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25", "-t", "1", "-c:v",
                       "libx265", "-x265-params", "log-level=error", "-tag:v", "hvc1", "-pix_fmt", "yuv420p", m_path });
        // Also returns false when ffmpeg could not be started, so a machine without it fails here.
        QVERIFY2(ffmpeg.waitForFinished(60000), "ffmpeg did not finish");
        QVERIFY2(ffmpeg.exitCode() == 0, ffmpeg.readAllStandardError().constData());

        QCOMPARE(ErrorOf([&] { m_parser.Parse(m_path.toStdString()); }), QString());
        m_stbl = Find<ISOBMFF::Box>(m_parser.GetFile(), { "moov", "trak", "mdia", "minf", "stbl" });
        QVERIFY(m_stbl);
    }

    void sampleEntryStaysPlain()
    {
        const auto stsd = Find<ISOBMFF::STSD>(m_stbl, { "stsd" });
        QVERIFY(stsd);
        const auto entry = stsd->GetBox("hvc1");
        QVERIFY(entry);
        QVERIFY(ParsedBoxes::IsPlainBox(entry));
        // More than the fixed fields must be present, otherwise there would be no child boxes for
        // the next test to read.
        QVERIFY(entry->GetData().size() > VisualSampleEntrySize);
    }

    void hvcCInsideTheSampleEntry()
    {
        const auto entry = Find<ISOBMFF::Box>(m_stbl, { "stsd", "hvc1" });
        QVERIFY(entry);
        const auto payload = entry->GetData();
        // GetData leaves out the 8-byte box header, so the header and the 78 bytes of fixed fields
        // are both added to get the children's position in the file.
        const uint64_t childrenOffset = entry->GetOffset() + 8 + VisualSampleEntrySize;
        // Passing the file position to the stream makes the child boxes report offsets within the
        // clip, not within this copied slice.
        ISOBMFF::BinaryDataStream children({ payload.begin() + VisualSampleEntrySize, payload.end() }, childrenOffset);
        // The container exists only in the test and has no counterpart in the file, so its name
        // doesn't matter.
        ISOBMFF::ContainerBox entryChildren("????");
        QCOMPARE(ErrorOf([&] { entryChildren.ReadData(m_parser, children); }), QString());

        const auto hvcc = std::dynamic_pointer_cast<ISOBMFF::HVCC>(entryChildren.GetBox("hvcC"));
        QVERIFY(hvcc);
        // Equal offsets mean that hvcC is the first child of the entry.
        QCOMPARE(hvcc->GetOffset(), childrenOffset);
        QCOMPARE(hvcc->GetConfigurationVersion(), uint8_t(1));
        QCOMPARE(hvcc->GetGeneralProfileIDC(), uint8_t(1)); // Main
        QCOMPARE(hvcc->GetChromaFormat(), uint8_t(1));      // 4:2:0
        QCOMPARE(hvcc->GetBitDepthLumaMinus8(), uint8_t(0));
        QCOMPARE(hvcc->GetLengthSizeMinusOne(), uint8_t(3));

        // Parameter sets in order: VPS, SPS, PPS; every unit's header names its array's type.
        QList<int> types;
        for (const auto& array : hvcc->GetArrays())
        {
            types << array->GetNALUnitType();
            QVERIFY(!array->GetNALUnits().empty());
            // The type sits in bits 1 to 6 of a unit's first byte: 0x40 >> 1 = 32, a VPS.
            for (const auto& unit : array->GetNALUnits())
                QCOMPARE((unit->GetData().at(0) >> 1) & 0x3F, int(array->GetNALUnitType()));
        }
        // Only the first three arrays are fixed, so an encoder may add others, such as SEI, after
        // them.
        QCOMPARE(types.mid(0, 3), QList<int>({ 32, 33, 34 }));
        QVERIFY(hvcc->ToString().find("[ NALUnit ]") != std::string::npos);
    }

    void movieAndSampleTables()
    {
        const auto mvhd = Find<ISOBMFF::MVHD>(m_parser.GetFile(), { "moov", "mvhd" });
        QVERIFY(mvhd);
        QCOMPARE(mvhd->GetRate(), uint32_t(0x10000));
        // Multiplying before the integer division keeps the milliseconds: 512 units at a timescale
        // of 1024 would give 500, not 0.
        QCOMPARE(mvhd->GetDuration() * 1000 / mvhd->GetTimescale(), uint64_t(1000));

        const auto hdlr = Find<ISOBMFF::HDLR>(m_parser.GetFile(), { "moov", "trak", "mdia", "hdlr" });
        QVERIFY(hdlr);
        QCOMPARE(hdlr->GetHandlerType(), std::string("vide"));

        const auto stts = Find<ISOBMFF::STTS>(m_stbl, { "stts" });
        QVERIFY(stts);
        // stts stores runs of samples with equal duration, so the total is the sum over the runs,
        // not the entry count.
        uint64_t samples = 0;
        for (std::size_t i = 0; i < stts->GetEntryCount(); ++i)
            samples += stts->GetSampleCount(i);
        QCOMPARE(samples, uint64_t(25));

        const auto stss = Find<ISOBMFF::STSS>(m_stbl, { "stss" });
        QVERIFY(stss);
        QVERIFY(stss->GetEntryCount() >= 1);
        // Sample numbers start at 1, so this says that the first frame is a sync sample.
        QCOMPARE(stss->GetSampleNumber(0), uint32_t(1));

        // Box types have four characters; the trailing space belongs to the name.
        const auto url =
            Find<ISOBMFF::URL>(m_parser.GetFile(), { "moov", "trak", "mdia", "minf", "dinf", "dref", "url " });
        QVERIFY(url);
        QCOMPARE(url->GetFlags(), uint32_t(1)); // the data is in this file
    }

private:
    QTemporaryDir m_directory;
    QString m_path;
    ISOBMFF::Parser m_parser;
    std::shared_ptr<ISOBMFF::Box> m_stbl;
};

// Creates a QCoreApplication without a GUI, which is enough for running ffmpeg through QProcess.
QTEST_GUILESS_MAIN(H265ClipTest)
#include "tst_h265clip.moc"
