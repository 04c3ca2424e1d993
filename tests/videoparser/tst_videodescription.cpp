/*
 * Checks which resolution, codec and device ID are read from small box trees built in memory, and
 * which messages are logged when a box is missing. The data functions assemble the files as bytes,
 * extractor() parses them, and the test then calls one getter and compares its result and the log.
 * The log is created after the parse, so that the expected lines are those of the getter alone. A
 * last test calls both getters on a parser that was given no file.
 */
#include "support/MessageLog.h"
#include "support/MovieBytes.h"
#include "support/Parsed.h"

#include <videoparser/VideoDescriptionExtractor.h>

#include <ExportBoxes.h>

#include <QTest>

using namespace MovieBytes;
using TavroParser::VideoDescriptionExtractor;

// Lets the byte buffers travel as a test data column. The macro has to stand outside any namespace
// and before the first use of the type in addColumn.
Q_DECLARE_METATYPE(BoxBytes::Bytes)

namespace
{
    VideoDescriptionExtractor extractor(const Bytes& file) { return VideoDescriptionExtractor(parsed(file)); }
    // A sample table that holds nothing but the sample entries, for tracks put together by hand
    // below.
    Bytes stbl(const std::vector<std::string>& entries) { return Box("stbl", Stsd(entries)); }
}

class VideoDescriptionTest : public QObject
{
    Q_OBJECT

private slots:
    void theVideoTrackGivesResolutionAndCodec_data()
    {
        QTest::addColumn<Bytes>("file");
        QTest::addColumn<QSize>("resolution");
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QStringList>("messages");

        const QStringList none;
        QTest::newRow("H.264 full HD") << Cat({ Ftyp(), Moov() }) << QSize(1920, 1080) << "H.264" << none;
        // Track sizes are 16.16 fixed point: 639 << 16 with 0xC000 in the low half is 639.75,
        // which must give 639 and not be rounded to 640.
        QTest::newRow("fractions are dropped")
            << Cat({ Ftyp(), Moov({ (639u << 16) | 0xC000, 480u << 16, 90000, { "avc1" } }) }) << QSize(639, 480)
            << "H.264" << none;
        // The hev1 entry is passed over, as the next row shows that it gives no codec. So hvc1 is
        // the first match, and the avc1 behind it no longer counts.
        QTest::newRow("first matching entry decides")
            << Cat({ Ftyp(), Moov({ 1280u << 16, 720u << 16, 90000, { "hev1", "hvc1", "avc1" } }) }) << QSize(1280, 720)
            << "H.265" << none;
        QTest::newRow("other entry types give no codec")
            << Cat({ Ftyp(), Moov({ 1280u << 16, 720u << 16, 90000, { "avc3", "hev1", "mp4a" } }) }) << QSize(1280, 720)
            << "" << QStringList { "debug: stsd box does not contain required information." };
        // The 0 x 0 comes from the track's own header. A missing header gives -1 x -1 instead, as
        // in the next row.
        QTest::newRow("audio first track: its header, no codec")
            << Cat({ Ftyp(), Moov({ 0, 0, 48000, { "mp4a" } }) }) << QSize(0, 0) << ""
            << QStringList { "debug: stsd box does not contain required information." };
        QTest::newRow("no tkhd, codec still read")
            << Cat({ Ftyp(), Box("moov", Box("trak", Mdia(90000, { "avc1" }))) }) << QSize(-1, -1) << "H.264"
            << QStringList { "debug: tkhd box not found." };
        // Without ftyp nothing is read, although the moov here is complete.
        QTest::newRow("no ftyp") << Moov() << QSize(-1, -1) << "" << QStringList { "info: Ftyp box not found." };
        QTest::newRow("no moov") << Ftyp() << QSize(-1, -1) << "" << QStringList { "info: Moov box not found." };
        QTest::newRow("no trak") << Cat({ Ftyp(), Box("moov", Box("free")) }) << QSize(-1, -1) << ""
                                 << QStringList { "info: Trak box not found." };

        // The rows below cut the path from mdia to stsd one level deeper each time. The resolution
        // from this header survives, and only the first missing box is logged.
        const Bytes tkhd = Tkhd(1920u << 16, 1080u << 16);
        QTest::newRow("no mdia") << Cat({ Ftyp(), Box("moov", Box("trak", tkhd)) }) << QSize(1920, 1080) << ""
                                 << QStringList { "debug: Mdia box not found." };
        QTest::newRow("no minf") << Cat({ Ftyp(), Box("moov", Box("trak", Cat({ tkhd, Box("mdia", Mdhd(1)) }))) })
                                 << QSize(1920, 1080) << "" << QStringList { "debug: minf box not found." };
        QTest::newRow("no stbl") << Cat({ Ftyp(), Box("moov", Box("trak", Cat({ tkhd, Box("mdia", Box("minf")) }))) })
                                 << QSize(1920, 1080) << "" << QStringList { "debug: stbl box not found." };
        QTest::newRow("no stsd") << Cat(
            { Ftyp(), Box("moov", Box("trak", Cat({ tkhd, Box("mdia", Box("minf", Box("stbl"))) }))) })
                                 << QSize(1920, 1080) << "" << QStringList { "debug: stsd box not found." };
        // A second track with default contents follows the audio one and must not supply the
        // codec.
        QTest::newRow("only the first track counts")
            << Cat({ Ftyp(),
                     Box("moov",
                         Cat({ Box("trak", Cat({ tkhd, Box("mdia", Box("minf", stbl({ "mp4a" }))) })), Trak() })) })
            << QSize(1920, 1080) << "" << QStringList { "debug: stsd box does not contain required information." };
    }

    void theVideoTrackGivesResolutionAndCodec()
    {
        QFETCH(Bytes, file);
        QFETCH(QSize, resolution);
        QFETCH(QString, codec);
        QFETCH(QStringList, messages);

        const auto description = extractor(file);
        const MessageLog log;
        const TavroParser::VideoData data = description.getVideoData();
        QCOMPARE(data.resolution, resolution);
        QCOMPARE(data.codec, codec);
        // Compares the whole list, so an extra message fails as much as a missing one.
        QCOMPARE(log.lines(), messages);
    }

    void theDeviceRecordGivesTheDeviceId_data()
    {
        QTest::addColumn<Bytes>("file");
        QTest::addColumn<QString>("deviceId");
        QTest::addColumn<QStringList>("messages");

        SignedExport::Device device;
        device.text = "DEV-0001 Gate camera";
        const Bytes suep = SignedExport::suepBox(device);
        // A free box comes before suep, so the search has to go past the first child of meta.
        QTest::newRow("top-level meta") << Cat({ Ftyp(), Moov(), FullBox("meta", 0, 0, Cat({ Box("free"), suep })) })
                                        << "DEV-0001 Gate camera" << QStringList {};
        QTest::newRow("no meta") << Cat({ Ftyp(), Moov() }) << "" << QStringList { "debug: Meta box not found." };
        // This file has no moov either, and the only complaint is about suep: the device ID
        // doesn't depend on the movie.
        QTest::newRow("meta without suep") << Cat({ Ftyp(), FullBox("meta", 0, 0, Box("free")) }) << ""
                                           << QStringList { "debug: Suep box not found." };
        QTest::newRow("suep in a meta inside moov is not found")
            << Cat({ Ftyp(), Box("moov", FullBox("meta", 0, 0, suep)) }) << ""
            << QStringList { "debug: Meta box not found." };
    }

    void theDeviceRecordGivesTheDeviceId()
    {
        QFETCH(Bytes, file);
        QFETCH(QString, deviceId);
        QFETCH(QStringList, messages);

        const auto description = extractor(file);
        const MessageLog log;
        const TavroParser::OnvifMetaData record = description.getOnvifMetaData();
        QCOMPARE(record.deviceId, deviceId);
        // When the device ID isn't found, the rest of the record must be at its defaults too, not
        // half filled.
        if (deviceId.isEmpty())
            QCOMPARE(record, TavroParser::OnvifMetaData {});
        QCOMPARE(log.lines(), messages);
    }

    void anUnparsedFileHasNoDescription()
    {
        // The parser is prepared but never given a file, so both getters must return default
        // values instead of failing.
        const VideoDescriptionExtractor description(TavroParser::prepareISOParser());
        const MessageLog log;
        QCOMPARE(description.getOnvifMetaData(), TavroParser::OnvifMetaData {});
        QCOMPARE(description.getVideoData(), TavroParser::VideoData {});
        // One line from each getter, in the order of the calls above: the device record logs at
        // debug level and the video data at info level.
        QCOMPARE(log.lines(), (QStringList { "debug: File does not exist.", "info: File does not exist." }));
    }
};

QTEST_GUILESS_MAIN(VideoDescriptionTest)
#include "tst_videodescription.moc"
