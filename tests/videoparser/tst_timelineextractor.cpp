/*
 * Checks how a recording's timeline is worked out from a parsed file: prft boxes become fragments
 * that tie wall clock to media time, and a table in a uuid box becomes a map from start time to
 * zone offset. Movies are built in memory and parsed, and a TimelineExtractor made from the parser
 * answers getTimeline and getTzMap. Fragments need the movie's timescale, so without one the
 * timeline is empty and the log says why. A stop request set on the parser ends either call with
 * an exception.
 */
#include "support/MessageLog.h"
#include "support/MovieBytes.h"
#include "support/Parsed.h"

#include <ExportBoxes.h>

#include <videoparser/TimelineExtractor.h>

#include <QTest>

using namespace MovieBytes;
using SignedExport::prftBox;
using SignedExport::timeZoneBox;
using TavroParser::TimelineExtractor;
using TavroParser::TimelineFragment;
using Fragments = QList<TimelineFragment>;
using TzMap = QMap<quint64, int>;

Q_DECLARE_METATYPE(BoxBytes::Bytes)
Q_DECLARE_METATYPE(TimelineFragment)

namespace
{
    // A whole second, so its NTP fraction is 0 and rows that set a fraction by hand can count from
    // it exactly.
    constexpr quint64 u0 = 1700000000000; // 2023-11-14, milliseconds since 1970

    // NTP seconds of a Unix time in milliseconds.
    uint32_t ntpSeconds(quint64 unixMs) { return SignedExport::referenceTime({ int64_t(unixMs), 0 }, 1).ntpSeconds; }

    // A reference point at a Unix time in milliseconds.
    Bytes prftAt(quint64 unixMs, uint64_t mediaTicks)
    {
        // Only the wall clock is converted here, at media time 0. The ticks are put in afterwards,
        // unscaled, so they must already be in the timescale given to movieWith.
        SignedExport::ReferenceTime time = SignedExport::referenceTime({ int64_t(unixMs), 0 }, 1);
        time.mediaTime = mediaTicks;
        return prftBox(time);
    }

    // At the default timescale one tick is one millisecond, so the ticks in the rows and the
    // expected media times are the same numbers.
    Bytes movieWith(const Bytes& boxes, uint32_t timescale = 1000)
    {
        Track track;
        track.timescale = timescale;
        return Cat({ Ftyp(), Moov(track), boxes });
    }

    TimelineExtractor extractor(const Bytes& file) { return TimelineExtractor(parsed(file)); }
}

class TimelineExtractorTest : public QObject
{
    Q_OBJECT

private slots:
    // An expected fragment reads { UTC start, media start, media end, UTC end }, all in
    // milliseconds. The rows settle when a point extends the current fragment and when it opens
    // another.
    void referencePointsMakeTheFragments_data()
    {
        QTest::addColumn<Bytes>("file");
        QTest::addColumn<Fragments>("expected");

        QTest::newRow("no reference point") << movieWith({}) << Fragments {};
        // A single point has no length: it starts and ends the fragment in both clocks.
        QTest::newRow("one reference point") << movieWith(prftAt(u0, 500)) << Fragments { { u0, 500, 500, u0 } };
        // Ticks are divided down to milliseconds: 180000 / 90000 s = 2000 ms.
        QTest::newRow("three points one second apart at 90 kHz")
            << movieWith(Cat({ prftAt(u0, 0), prftAt(u0 + 1000, 90000), prftAt(u0 + 2000, 180000) }), 90000)
            << Fragments { { u0, 0, 2000, u0 + 2000 } };
        // The last point is 8000 ms later by the wall clock but only 1000 ms later in the media,
        // so it opens a fragment. The first one's media end moves up to 2000, where the second
        // starts, while its UTC end stays at u0 + 1000.
        QTest::newRow("a gap splits") << movieWith(
            Cat({ prftAt(u0, 0), prftAt(u0 + 1000, 1000), prftAt(u0 + 9000, 2000) }))
                                      << Fragments { { u0, 0, 2000, u0 + 1000 }, { u0 + 9000, 2000, 2000, u0 + 9000 } };
        // 1001 ms of wall clock against 1000 ms of media is within tolerance. The UTC end then
        // follows the media and is u0 + 1000, not the point's own u0 + 1001.
        QTest::newRow("wall clock 1 ms ahead does not split")
            << movieWith(Cat({ prftAt(u0, 0), prftAt(u0 + 1001, 1000) })) << Fragments { { u0, 0, 1000, u0 + 1000 } };
        // One millisecond more is a gap. The expected start u0 + 1002 also shows that the way
        // through the NTP fraction and back loses no millisecond.
        QTest::newRow("wall clock 2 ms ahead splits")
            << movieWith(Cat({ prftAt(u0, 0), prftAt(u0 + 1002, 1000) }))
            << Fragments { { u0, 0, 1000, u0 }, { u0 + 1002, 1000, 1000, u0 + 1002 } };
        QTest::newRow("wall clock stepping back splits")
            << movieWith(Cat({ prftAt(u0, 0), prftAt(u0 - 1000, 1000) }))
            << Fragments { { u0, 0, 1000, u0 }, { u0 - 1000, 1000, 1000, u0 - 1000 } };
        // The UTC end is the start plus the media length, u0 + (500 - 0), although the last
        // point's own time is u0 + 2000.
        QTest::newRow("media time stepping back does not split")
            << movieWith(Cat({ prftAt(u0, 0), prftAt(u0 + 1000, 1000), prftAt(u0 + 2000, 500) }))
            << Fragments { { u0, 0, 500, u0 + 500 } };
        QTest::newRow("other boxes between points are ignored")
            << movieWith(Cat({ prftAt(u0, 0), Box("free"), prftAt(u0 + 1000, 1000) }))
            << Fragments { { u0, 0, 1000, u0 + 1000 } };
        QTest::newRow("NTP fraction 0 adds nothing")
            << movieWith(prftBox({ ntpSeconds(u0), 0, 0 })) << Fragments { { u0, 0, 0, u0 } };
        // One unit is 1 / 2^32 s, far below a millisecond, so the fraction is rounded up and not
        // cut off.
        QTest::newRow("NTP fraction 1 adds 1 ms")
            << movieWith(prftBox({ ntpSeconds(u0), 1, 0 })) << Fragments { { u0 + 1, 0, 0, u0 + 1 } };
        QTest::newRow("NTP fraction 2^31 adds 500 ms")
            << movieWith(prftBox({ ntpSeconds(u0), 0x80000000u, 0 })) << Fragments { { u0 + 500, 0, 0, u0 + 500 } };
        // NTP counts from 1900 and reaches 1970 at 2208988800 s, so both points become 0. The wall
        // clock then stands still while the media runs on by 1000000 ms; that does not split, and
        // the UTC end is 0 + 1000000.
        QTest::newRow("a time before 1970 counts as 1970")
            << movieWith(Cat({ prftBox({ 1000, 0, 0 }), prftBox({ 2000, 0, 1000000 }) }))
            << Fragments { { 0, 0, 1000000, 1000000 } };
    }

    void referencePointsMakeTheFragments()
    {
        QFETCH(Bytes, file);
        QFETCH(Fragments, expected);
        QCOMPARE(extractor(file).getTimeline(), expected);
    }

    void withoutATimescaleThereIsNoTimeline_data()
    {
        QTest::addColumn<Bytes>("file");
        QTest::addColumn<QStringList>("messages");

        // Two good points that would make a fragment, so an empty timeline can only come from the
        // timescale.
        const Bytes points = Cat({ prftAt(u0, 0), prftAt(u0 + 1000, 1000) });
        const QString failed = "info: Failed to get timescale.";
        // The rows take away one step of the path ftyp, moov, trak, mdia, mdhd at a time. The
        // first box missing is logged, then the failure, and no deeper box is mentioned.
        QTest::newRow("no ftyp") << Cat({ Moov(), points }) << QStringList { "info: Ftyp box not found.", failed };
        QTest::newRow("no moov") << Cat({ Ftyp(), points }) << QStringList { "info: Moov box not found.", failed };
        QTest::newRow("no trak") << Cat({ Ftyp(), Box("moov", Box("free")), points })
                                 << QStringList { "info: Trak box not found.", failed };
        QTest::newRow("no mdia") << Cat({ Ftyp(), Box("moov", Box("trak", Tkhd(0, 0))), points })
                                 << QStringList { "debug: Mdia box not found.", failed };
        QTest::newRow("no mdhd") << Cat({ Ftyp(), Box("moov", Box("trak", Box("mdia", Box("free")))), points })
                                 << QStringList { "debug: Mdhd box not found.", failed };
        // The boxes are all there, so only the failure is logged: ticks cannot be divided by 0.
        QTest::newRow("timescale 0") << movieWith(points, 0) << QStringList { failed };
    }

    void withoutATimescaleThereIsNoTimeline()
    {
        QFETCH(Bytes, file);
        QFETCH(QStringList, messages);
        const auto timeline = extractor(file);
        // Made after the file is parsed, so that the lines compared are those of getTimeline and
        // not of the parse.
        const MessageLog log;
        QVERIFY(timeline.getTimeline().isEmpty());
        QCOMPARE(log.lines(), messages);
    }

    void anUnparsedFileHasNoTimeline()
    {
        // This parser has been given no file. getTimeline logs two lines and getTzMap one, in the
        // order of the calls, since a zone table needs no timescale.
        const TimelineExtractor timeline(TavroParser::prepareISOParser());
        const MessageLog log;
        QVERIFY(timeline.getTimeline().isEmpty());
        QVERIFY(timeline.getTzMap().isEmpty());
        QCOMPARE(log.lines(),
                 (QStringList { "info: File does not exist.", "info: Failed to get timescale.",
                                "info: File does not exist." }));
    }

    void theTimeZoneTableGivesOffsetsInSeconds_data()
    {
        QTest::addColumn<Bytes>("boxes");
        QTest::addColumn<TzMap>("expected");

        QTest::newRow("two entries") << timeZoneBox({ { u0, 3600000 }, { u0 + 5000, 7200000 } })
                                     << TzMap { { u0, 3600 }, { u0 + 5000, 7200 } };
        QTest::newRow("empty table") << timeZoneBox({}) << TzMap {};
        QTest::newRow("no table") << Bytes {} << TzMap {};
        QTest::newRow("zone west of UTC") << timeZoneBox({ { u0, -18000000 } }) << TzMap { { u0, -18000 } };
        // Milliseconds are cut towards zero on both sides: 1999 gives 1, and -1999 gives -1 where
        // rounding down would give -2.
        QTest::newRow("partial seconds are dropped")
            << timeZoneBox({ { 1, 1999 }, { 2, -1999 } }) << TzMap { { 1, 1 }, { 2, -1 } };
        QTest::newRow("a later entry for the same start wins")
            << timeZoneBox({ { u0, 3600000 }, { u0, 0 } }) << TzMap { { u0, 0 } };
        // The flag leaves the last entry incomplete; the whole entry before it must survive.
        QTest::newRow("a torn last entry is dropped")
            << timeZoneBox({ { u0, 3600000 }, { u0 + 1, 0 } }, true) << TzMap { { u0, 3600 } };
        // Differs from the table's type in one bit of the last byte, so a comparison of fewer than
        // all 16 bytes would take it for the table.
        Bytes otherType = SignedExport::kTimeZoneUuid;
        otherType[15] ^= 1;
        // Both tables have an entry for u0. Were they merged, the later one would win with 7200,
        // so 3600 shows that reading ends with the first.
        QTest::newRow("other uuid boxes are skipped, the second table ignored")
            << Cat({ SignedExport::uuidBox(otherType, Cat({ U64(1), U64(1000) })), timeZoneBox({ { u0, 3600000 } }),
                     timeZoneBox({ { u0, 7200000 } }) })
            << TzMap { { u0, 3600 } };
    }

    void theTimeZoneTableGivesOffsetsInSeconds()
    {
        QFETCH(Bytes, boxes);
        QFETCH(TzMap, expected);
        QCOMPARE(extractor(movieWith(boxes)).getTzMap(), expected);
    }

    // A hostile file makes these loops as long as it likes: the parser's stop request, asked at
    // every box and every entry, ends them by throwing, and nothing after it is read or asked.
    void aStopRequestEndsTheLoops_data()
    {
        QTest::addColumn<Bytes>("boxes");
        QTest::addColumn<bool>("timeZones");

        Bytes points;
        std::vector<SignedExport::TimeZoneEntry> entries;
        // Ten of each, so that a loop which went on after the third request would go on asking and
        // be noticed.
        for (quint64 second = 0; second < 10; ++second)
        {
            points = Cat({ points, prftAt(u0 + 1000 * second, 1000 * second) });
            entries.push_back({ int64_t(u0 + 1000 * second), 3600000 });
        }
        QTest::newRow("the fragments end at the reference point they are asked at") << points << false;
        QTest::newRow("the time zones end at the entry they are asked at") << timeZoneBox(entries) << true;
    }

    void aStopRequestEndsTheLoops()
    {
        QFETCH(Bytes, boxes);
        QFETCH(bool, timeZones);

        const auto parser = parsed(movieWith(boxes));
        int requests = 0;
        // Set after parsing, so requests made by the parse are not counted. It answers true at the
        // third request only: a caller that ignored it would push the count past 3.
        parser->SetStopRequest([&] { return ++requests == 3; });
        const TimelineExtractor extractor(parser);
        // The two calls return different types, so both are cast to void to fit one conditional
        // expression.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 timeZones ? void(extractor.getTzMap()) : void(extractor.getTimeline()));
        QCOMPARE(requests, 3);
    }
};

QTEST_GUILESS_MAIN(TimelineExtractorTest)
#include "tst_timelineextractor.moc"
