/*
 * Tests how a timeline controller ties wall-clock time to media positions. The tests feed it a
 * list of fragments, sometimes with a map of time zone offsets, then drive it through seeks,
 * position reports, jumps and zoom steps. A signal log records what the controller announces, and
 * many tests compare that log as a whole, so the order of the signals counts as much as their
 * values. Others read the state back directly: range, zoom, activities, time zones, formatted
 * times and the preview provider registered with the QML engine.
 */
#include <player/TimelineController.h>

#include <QCoreApplication>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>

using TavroParser::TimelineData;
using TavroParser::TimelineFragment;
using Vestiq::TimelineController;

// Makes the fragment list known to Qt's meta-type system, through which the data tables below pass
// their columns. The macro has to stand at global scope, outside the namespaces.
Q_DECLARE_METATYPE(QList<TimelineFragment>)

namespace
{
    // A file for the timeline to hand to its previews, which it never reads; each call opens
    // another one.
    TavroParser::OpenVideoFile anOpenFile()
    {
        // The test program's own executable is a file sure to exist while the tests run, so no
        // sample video is needed. The path needs a running application object, so call this from a
        // test, not from a static initialiser.
        return TavroParser::OpenVideoFile::open(QCoreApplication::applicationFilePath());
    }

    // A = [1000, 2000) and B = [5000, 6000) in wall-clock time, media [0, 1000) and [1000, 2000).
    const QList<TimelineFragment> kTwoFragments { { 1000, 0, 1000, 2000 }, { 5000, 1000, 2000, 6000 } };

    // Fragments are written as wall-clock start, media start, media end, wall-clock end. The ends
    // are exclusive: with media [0, 1000) the last position is 999. Leaving out the map gives a
    // timeline with no time zone table.
    TimelineData timeline(const QList<TimelineFragment>& fragments, const QMap<quint64, int>& tzMap = {})
    {
        return { fragments, tzMap };
    }

    // One fragment from 0 whose span gives the wanted minimum zoom: 0.9 days per zoom.
    TimelineData spanForMinZoom(quint64 span) { return timeline({ { 0, 0, 1000, span } }); }

    // What the controller announces, in order, as short texts.
    class SignalLog : public QObject
    {
    public:
        // Recording starts at construction, so a test creates the log after its setup to keep the
        // setup's signals out. The controller has to exist first.
        explicit SignalLog(TimelineController& controller)
        {
            // Passing this as the context object ends the connection when the log is destroyed.
            // Lambdas as receivers also let the class do without Q_OBJECT. Booleans appear as 0 or
            // 1 in the texts, as in "animate 0".
            connect(&controller, &TimelineController::animateCursorChanged, this,
                    [this](bool on) { m_entries << QStringLiteral("animate %1").arg(on); });
            connect(&controller, &TimelineController::zoomChanged, this,
                    [this](double zoom) { m_entries << QStringLiteral("zoom %1").arg(zoom); });
            connect(&controller, &TimelineController::requestSeek, this,
                    [this](qulonglong media) { m_entries << QStringLiteral("seek %1").arg(media); });
            connect(&controller, &TimelineController::timestampChanged, this,
                    [this](qint64 ts) { m_entries << QStringLiteral("timestamp %1").arg(ts); });
            connect(&controller, &TimelineController::prevJumpEnabledChanged, this,
                    [this](bool on) { m_entries << QStringLiteral("prev %1").arg(on); });
            connect(&controller, &TimelineController::nextJumpEnabledChanged, this,
                    [this](bool on) { m_entries << QStringLiteral("next %1").arg(on); });
            connect(&controller, &TimelineController::timelineReady, this,
                    [this] { m_entries << QStringLiteral("ready"); });
        }

        // Empties the log as it hands the entries over, so each comparison covers only what
        // happened since the last call. Tests also call it and drop the result to discard the
        // signals of a preparing step.
        QStringList take() { return std::exchange(m_entries, {}); }

    private:
        QStringList m_entries;
    };
}

// Qt Test runs each private slot as a test, and a slot whose name ends in _data fills the table
// for the slot of the same name without that ending. Every test builds its own controller, so no
// state passes from one test or row to the next.
class TimelineControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void startsAtOneDay()
    {
        TimelineController controller;
        // The range is a start and an end packed into a QSizeF: the width is the start, the height
        // the end, not a length. 86400000 is one day in milliseconds.
        QCOMPARE(controller.range(), QSizeF(0, 86400000));
        QCOMPARE(controller.zoom(), 1.0);
        QCOMPARE(controller.filterMask(), 2);
        QCOMPARE(controller.timestamp(), 0);
        QVERIFY(!controller.prevJumpEnabled());
        QVERIFY(!controller.nextJumpEnabled());
        QVERIFY(!controller.thumbnailController());
        // Nothing to go to and nothing to read outside the fragment list.
        SignalLog log(controller);
        // With no fragments, the jumps and the position report must pass without a signal, and the
        // media lookup must give an empty string.
        controller.jumpNext();
        controller.jumpPrev(true);
        controller.onPositionChanged(500);
        QCOMPARE(log.take(), QStringList());
        QCOMPARE(controller.timeStringByMediaTS(0), QString());
    }

    void seekMapsWallClockToMedia_data()
    {
        QTest::addColumn<QList<TimelineFragment>>("fragments");
        QTest::addColumn<qint64>("utcMs");
        QTest::addColumn<qulonglong>("media");

        // 1500 lies 500 of 1000 ms into A, so the result is halfway through A's media, at 500.
        QTest::newRow("inside a fragment: interpolated") << kTwoFragments << qint64(1500) << 500ULL;
        QTest::newRow("in a gap: the start of the next fragment") << kTwoFragments << qint64(3000) << 1000ULL;
        QTest::newRow("before the recording: its start") << kTwoFragments << qint64(0) << 0ULL;
        // The wall-clock end 6000 is exclusive and belongs to no fragment. The seek stops at media
        // 1999, one below B's media end of 2000, so the player is not sent past the last position.
        QTest::newRow("at the end of the recording: its last millisecond") << kTwoFragments << qint64(6000) << 1999ULL;
        QTest::newRow("far right of the recording: its last millisecond")
            << kTwoFragments << qint64(90000000) << 1999ULL;
        // A negative time gives the same target as a time far to the right, and not the start that
        // 0 gives.
        QTest::newRow("a negative time counts as after the recording") << kTwoFragments << qint64(-1) << 1999ULL;
        // 21 ms of media are spread over 2 ms of wall-clock time. One millisecond in gives 1 / 2 *
        // 21 = 10.5, which becomes 11; truncation would give 10.
        QTest::newRow("a half millisecond rounds away from zero")
            << QList<TimelineFragment> { { 10000, 0, 21, 10002 } } << qint64(10001) << 11ULL;
    }

    void seekMapsWallClockToMedia()
    {
        QFETCH(QList<TimelineFragment>, fragments);
        QFETCH(qint64, utcMs);
        QFETCH(qulonglong, media);

        TimelineController controller;
        controller.setTimelineData(timeline(fragments));
        SignalLog log(controller);
        controller.seekTo(utcMs);
        // The animation has to be switched off before the seek is requested, and a seek alone
        // announces no new timestamp: the playhead moves when a position is reported.
        QCOMPARE(log.take(), QStringList({ "animate 0", QStringLiteral("seek %1").arg(media) }));
    }

    void positionMovesThePlayhead_data()
    {
        QTest::addColumn<QList<TimelineFragment>>("fragments");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<QStringList>("expected");

        // Media 1500 is 500 ms into B, so the wall clock is 5000 + 500 = 5500. The playhead starts
        // in A at 1000, and crossing the gap switches the animation off for the move and on again
        // after it.
        QTest::newRow("inside the second fragment: into another fragment, without animation")
            << kTwoFragments << qint64(1500)
            << QStringList { "animate 0", "timestamp 5500", "prev 1", "next 1", "animate 1" };
        // The new timeline put the playhead there already.
        QTest::newRow("at the start of the first fragment nothing lies before")
            << kTwoFragments << qint64(0) << QStringList { "prev 0", "next 1", "animate 1" };
        QTest::newRow("in the last millisecond of the recording nothing lies after")
            << kTwoFragments << qint64(1999)
            << QStringList { "animate 0", "timestamp 5999", "prev 1", "next 0", "animate 1" };
        // The fragment stretches 3 ms of media over 10 ms of wall-clock time: position 1 gives 10
        // / 3 = 3.33, reported as 3. Seeking rounds, but this direction truncates. The move stays
        // within one fragment, so no "animate 0" comes first.
        QTest::newRow("wall-clock time is truncated") << QList<TimelineFragment> { { 0, 0, 3, 10 } } << qint64(1)
                                                      << QStringList { "timestamp 3", "prev 1", "next 1", "animate 1" };
        // 2000 is B's exclusive media end, so it lies in no fragment, and even the jump buttons
        // are not announced again.
        QTest::newRow("outside every fragment nothing changes") << kTwoFragments << qint64(2000) << QStringList {};
        // The wall clock runs from 6000 down to 5000, so halfway through the media it is 6000 -
        // 500 = 5500. An unsigned difference would wrap to a huge number here. The row also fixes
        // that next comes before prev in this case.
        QTest::newRow("a fragment that ends before it starts runs backwards, not wrapped")
            << QList<TimelineFragment> { { 6000, 0, 1000, 5000 } } << qint64(500)
            << QStringList { "timestamp 5500", "next 0", "prev 0", "animate 1" };
    }

    void positionMovesThePlayhead()
    {
        QFETCH(QList<TimelineFragment>, fragments);
        QFETCH(qint64, position);
        QFETCH(QStringList, expected);

        TimelineController controller;
        controller.setTimelineData(timeline(fragments));
        SignalLog log(controller);
        controller.onPositionChanged(position);
        QCOMPARE(log.take(), expected);
        // The same position again leaves the playhead where it is, unannounced.
        controller.onPositionChanged(position);
        // Only timestamp entries are ruled out; the repeated report may still announce other
        // things, such as the animation.
        QVERIFY(log.take().filter(QStringLiteral("timestamp")).isEmpty());
    }

    void jumpsBetweenFragments()
    {
        TimelineController controller;
        controller.setTimelineData(timeline(kTwoFragments));
        // The jumps start from the playhead, which stays at 0 media until a position is reported,
        // so each part of this test reports one first.
        controller.onPositionChanged(1500); // wall clock 5500, inside B
        SignalLog log(controller);

        controller.jumpNext();
        // No fragment follows B, so the jump goes to the last millisecond of the recording. The
        // report of 1999 below plays the part of the player arriving there; the jump itself only
        // requests the seek.
        QCOMPARE(log.take(), QStringList({ "animate 0", "seek 1999" }));
        controller.onPositionChanged(1999);
        log.take();
        controller.jumpNext();
        QCOMPARE(log.take(), QStringList());

        controller.onPositionChanged(1500);
        log.take();
        controller.jumpPrev(false);
        // From the middle of B the first stop backwards is B's own start, media 1000, not the
        // fragment before.
        QCOMPARE(log.take(), QStringList({ "animate 0", "seek 1000" }));
        // A second press goes on from the first one's target: to the last millisecond of A.
        controller.jumpPrev(true);
        // No position was reported after the last jump, so the playhead still stands at 5500.
        // Starting from it would give 1000 again; passing true starts from the remembered target
        // 5000 instead and reaches A's end at media 999.
        QCOMPARE(log.take(), QStringList({ "animate 0", "seek 999" }));

        // At the start of the first fragment there is nothing before: the button is disabled,
        // and the comma key, which calls the jump anyway, does nothing.
        controller.onPositionChanged(0); // wall clock 1000, the start of A
        log.take();
        QVERIFY(!controller.prevJumpEnabled());
        controller.jumpPrev(false);
        controller.jumpPrev(true);
        QCOMPARE(log.take(), QStringList());
        controller.onPositionChanged(500);
        log.take();
        controller.jumpNext();
        // Forward stops are the last millisecond of the current fragment and then the start of the
        // next one: from 500 the jump goes to 999, and from 999 over the gap to 1000.
        QCOMPARE(log.take(), QStringList({ "animate 0", "seek 999" }));
        controller.onPositionChanged(999);
        log.take();
        controller.jumpNext();
        QCOMPARE(log.take(), QStringList({ "animate 0", "seek 1000" }));
    }

    void jumpsWithNowhereToGo_data()
    {
        // A position of -1 stands for no position report at all, so the controller keeps the state
        // it had after loading.
        QTest::addColumn<QList<TimelineFragment>>("fragments");
        QTest::addColumn<qint64>("position");

        QTest::newRow("no timeline") << QList<TimelineFragment> {} << qint64(-1);
        // The media starts at 500, so the initial position 0 lies inside no fragment, and there is
        // no place to jump from until the player reports a position of 500 or more.
        QTest::newRow("before the first position inside a fragment")
            << QList<TimelineFragment> { { 1000, 500, 1500, 2000 } } << qint64(-1);
        QTest::newRow("at the last millisecond of the recording")
            << QList<TimelineFragment> { { 1000, 0, 1000, 2000 } } << qint64(999);
    }

    // The keys call the jumps even while the buttons are disabled: nothing happens then.
    void jumpsWithNowhereToGo()
    {
        QFETCH(QList<TimelineFragment>, fragments);
        QFETCH(qint64, position);

        TimelineController controller;
        // An empty list leaves the controller without any timeline, which is a different case from
        // handing it an empty one.
        if (!fragments.isEmpty())
            controller.setTimelineData(timeline(fragments));
        if (position >= 0)
            controller.onPositionChanged(position);
        QVERIFY(!controller.nextJumpEnabled());
        SignalLog log(controller);
        controller.jumpNext();
        // At the last millisecond, media 999, a backward jump is possible because the fragment's
        // start lies before it. That row therefore checks only the forward jump.
        if (!controller.prevJumpEnabled())
        {
            controller.jumpPrev(false);
            controller.jumpPrev(true);
        }
        QCOMPARE(log.take(), QStringList());
    }

    // A forced jump before any backward jump has no target to go on from: it starts from the
    // playhead. A jump to wall-clock 0 leaves a target of 0, not one wrapped to the end of time.
    void aForcedJumpGoesOnFromThePlayhead()
    {
        TimelineController controller;
        controller.setTimelineData(timeline({ { 0, 0, 1000, 1000 }, { 3000, 1000, 2000, 4000 } }));
        controller.onPositionChanged(1500); // wall clock 3500
        SignalLog log(controller);
        controller.jumpPrev(true);
        // Wall clock 3500 lies in the second fragment, so the first stop backwards is that
        // fragment's start, media 1000, just as for a jump that is not forced.
        QCOMPARE(log.take(), QStringList({ "animate 0", "seek 1000" }));

        controller.onPositionChanged(500); // wall clock 500
        log.take();
        controller.jumpPrev(false);
        QCOMPARE(log.take(), QStringList({ "animate 0", "seek 0" }));
        // Media 40 is also wall clock 40, as this fragment maps one to one. The forced jump has to
        // end at 0 again, the earliest place there is.
        controller.onPositionChanged(40);
        log.take();
        controller.jumpPrev(true);
        QCOMPARE(log.take(), QStringList({ "animate 0", "seek 0" }));
    }

    void zoomStepsStayWithinTheirBounds_data()
    {
        QTest::addColumn<quint64>("span");
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<double>("zoom");
        // Tells whether the last command alone changed the zoom; the earlier ones only lead up to
        // the starting value.
        QTest::addColumn<bool>("changed");

        // The minimum zoom is 86400000 / span * 0.9, which makes the recording fill nine tenths of
        // the view. A span of 155520000 ms gives 0.5 and one of 2592000 ms gives 30.
        const quint64 minZoomHalf = 155520000;
        const quint64 minZoom30 = 2592000;
        QTest::newRow("in from the minimum 0.5: 1") << minZoomHalf << QStringList { "in" } << 1.0 << true;
        QTest::newRow("in at 28800: no change") << minZoomHalf << QStringList { "max", "in" } << 28800.0 << false;
        QTest::newRow("out from 1: the minimum") << minZoomHalf << QStringList { "in", "out" } << 0.5 << true;
        QTest::newRow("out at the minimum: no change") << minZoomHalf << QStringList { "out" } << 0.5 << false;
        // The zoom steps are 0.5, 1, 2, 4, so three steps in arrive at 4. Away from the minimum
        // the toggle returns to the minimum; from the minimum it goes to 28800.
        QTest::newRow("max from 4: the minimum")
            << minZoomHalf << QStringList { "in", "in", "in", "max" } << 0.5 << true;
        QTest::newRow("max from the minimum: 28800") << minZoomHalf << QStringList { "max" } << 28800.0 << true;
        // A step in from 30 lands on 48 and not on the double, 60. Going out from 48 stops at 30,
        // as nothing below the minimum is allowed.
        QTest::newRow("minimum 30, in: 48") << minZoom30 << QStringList { "in" } << 48.0 << true;
        QTest::newRow("minimum 30, out from 48: 30") << minZoom30 << QStringList { "in", "out" } << 30.0 << true;
        // One reference time gives a recording without length: it is zoomed as one second long.
        const double oneSecond = 86400000.0 / 1000 * 0.9;
        QTest::newRow("a span of 0 zooms as one second: in changes nothing")
            << quint64(0) << QStringList { "in" } << oneSecond << false;
        QTest::newRow("a span of 0: out changes nothing") << quint64(0) << QStringList { "out" } << oneSecond << false;
        QTest::newRow("a span of 0: max changes nothing") << quint64(0) << QStringList { "max" } << oneSecond << false;
    }

    void zoomStepsStayWithinTheirBounds()
    {
        QFETCH(quint64, span);
        QFETCH(QStringList, commands);
        QFETCH(double, zoom);
        QFETCH(bool, changed);

        TimelineController controller;
        controller.setTimelineData(spanForMinZoom(span));
        SignalLog log(controller);
        bool lastChanged = false;
        for (const QString& command : commands)
        {
            if (command == "max")
            {
                // The change is found by comparing the zoom before and after, while the two step
                // methods return it themselves.
                const double before = controller.zoom();
                controller.toggleMaxZoom();
                lastChanged = controller.zoom() != before;
            }
            else
                lastChanged = command == "in" ? controller.increaseZoom() : controller.decreaseZoom();
        }
        QCOMPARE(controller.zoom(), zoom);
        QCOMPARE(lastChanged, changed);
        // Every change stops the playhead's animation first.
        const QStringList entries = log.take();
        // The log is read in pairs, "animate 0" and then the zoom, so the even entries must all be
        // the animation stop.
        for (qsizetype i = 0; i < entries.size(); i += 2)
            QCOMPARE(entries[i], QStringLiteral("animate 0"));
    }

    void aNewTimelineStartsOver()
    {
        QQmlEngine engine;
        QObject facade;
        // The controller finds the engine through the QML context of its parent. The context must
        // therefore be set on the parent before the timeline arrives, or no preview provider can
        // be registered.
        QQmlEngine::setContextForObject(&facade, engine.rootContext());
        auto* controller = new TimelineController(&facade);
        controller->setVideoFile(anOpenFile());
        QSignalSpy ranges(controller, &TimelineController::rangeChanged);
        SignalLog log(*controller);

        controller->setTimelineData(timeline(kTwoFragments));
        // The playhead and the jump buttons are settled first, then the zoom, and readiness comes
        // last, so a listener to timelineReady finds the rest in place. The span is 6000 - 1000 =
        // 5000 ms, which gives a zoom of 15552.
        QCOMPARE(log.take(),
                 QStringList({ "timestamp 1000", "prev 0", "next 1", "animate 1", "animate 0",
                               QStringLiteral("zoom %1").arg(86400000.0 / 5000 * 0.9), "ready" }));
        QCOMPARE(controller->range(), QSizeF(1000, 6000));
        QCOMPARE(ranges.count(), 1);
        // A QPointer turns null when its object is destroyed, which lets the test see below that
        // the first provider is really gone. A plain pointer would be left dangling.
        QPointer<Vestiq::ThumbnailController> first = controller->thumbnailController();
        QVERIFY(first);
        QCOMPARE(engine.imageProvider("thumbnail"), first.data());

        // The next timeline gets a new provider; the engine destroys the old one.
        controller->setTimelineData(timeline({ { 0, 0, 1000, 1000 } }));
        QCOMPARE(ranges.count(), 3); // (0, one day), then the new recording
        QVERIFY(!first);
        QVERIFY(controller->thumbnailController());
        QCOMPARE(engine.imageProvider("thumbnail"), controller->thumbnailController());
        // Only this file's recording shows.
        QCOMPARE(controller->getActivities(Timeline::kWholeAxis, 2).size(), size_t(1));

        // Deleting the controller must also take its provider out of the engine, which lives on.
        // The parent drops a deleted child from its list, so nothing is deleted twice.
        delete controller;
        QCOMPARE(engine.imageProvider("thumbnail"), nullptr);
    }

    void zeroOrNegativeSpan_data()
    {
        QTest::addColumn<QList<TimelineFragment>>("fragments");

        QTest::newRow("a single reference time") << QList<TimelineFragment> { { 5000, 0, 0, 5000 } };
        // The span is 2000 - 5000 = -3000 ms, which would wrap to a huge number if it were
        // computed unsigned.
        QTest::newRow("the last fragment ends before the first starts")
            << QList<TimelineFragment> { { 5000, 0, 1000, 6000 }, { 1000, 1000, 2000, 2000 } };
    }

    // Neither gives an infinite, negative or NaN zoom, nor wrapped times.
    void zeroOrNegativeSpan()
    {
        QFETCH(QList<TimelineFragment>, fragments);

        TimelineController controller;
        controller.setTimelineData(timeline(fragments));
        // Both rows are zoomed as if the recording were one second long, which gives 77760.
        QCOMPARE(controller.zoom(), 86400000.0 / 1000 * 0.9);
        // The range keeps the times as given, even when its end lies before its start, as in
        // (5000, 2000); only the zoom uses the substitute length.
        QCOMPARE(controller.range(), QSizeF(fragments.first().utcStartMs, fragments.last().utcEndMs));
        QVERIFY(!controller.increaseZoom());
        QVERIFY(!controller.decreaseZoom());
        SignalLog log(controller);
        controller.seekTo(10000); // after every fragment
        // Taking at least 1 before subtracting keeps the unsigned value from wrapping: a media end
        // of 0 gives 0, and one of 2000 gives 1999.
        const qulonglong lastMedia = std::max(fragments.last().mediaEndMs, quint64(1)) - 1;
        QCOMPARE(log.take(), QStringList({ "animate 0", QStringLiteral("seek %1").arg(lastMedia) }));
    }

    // A file without reference times (or a new source, before its timeline arrives) must not
    // show the bars, date, time zones, jumps or previews of the file before.
    void earlierTimelineIsForgotten_data()
    {
        QTest::addColumn<bool>("newSource");

        QTest::newRow("a timeline without fragments") << false;
        QTest::newRow("a new source") << true;
    }

    void earlierTimelineIsForgotten()
    {
        QFETCH(bool, newSource);

        // The order of declaration matters: the facade is destroyed before the engine and takes
        // the controller with it, so the engine still exists when the controller is torn down.
        QQmlEngine engine;
        QObject facade;
        QQmlEngine::setContextForObject(&facade, engine.rootContext());
        auto* controller = new TimelineController(&facade);
        const TavroParser::OpenVideoFile first = anOpenFile();
        // Both objects open the same path, yet the second has to count as a new source. What
        // matters is the open file, not its name.
        const TavroParser::OpenVideoFile second = anOpenFile();
        controller->setVideoFile(first);
        controller->setTimelineData(timeline(kTwoFragments, { { 0, 3600 } }));
        controller->onPositionChanged(1500);
        // Leaves a jump target behind as well, so that the forced jump further down would show if
        // the reset had missed it.
        controller->jumpPrev(false);
        QVERIFY(controller->thumbnailController());
        // The spies are created after the first timeline is in place, so they count only what the
        // reset announces.
        QSignalSpy ready(controller, &TimelineController::timelineReady);
        QSignalSpy previews(controller, &TimelineController::thumbnailControllerChanged);

        if (newSource)
        {
            controller->setVideoFile(second);
        }
        else
        {
            // The expected message has to be registered before the call that prints it. Qt Test
            // fails the test if the message never comes.
            QTest::ignoreMessage(QtDebugMsg, "Empty timeline.");
            controller->setTimelineData(timeline({}));
        }
        QCOMPARE(controller->range(), QSizeF(0, 86400000));
        QCOMPARE(ready.count(), 0);
        QCOMPARE(controller->zoom(), 1.0);
        QCOMPARE(controller->timestamp(), 0);
        QVERIFY(!controller->prevJumpEnabled());
        QVERIFY(!controller->nextJumpEnabled());
        QVERIFY(!controller->thumbnailController());
        QCOMPARE(previews.count(), 1);
        QCOMPARE(engine.imageProvider("thumbnail"), nullptr);
        QVERIFY(controller->getActivities(Timeline::kWholeAxis, 2).empty());
        QCOMPARE(controller->timeStringByMediaTS(1500), QString());
        QCOMPARE(controller->getTimezoneByTs(1000), QTimeZone::utc());
        // None of the calls below may announce anything. With the old fragments still in place,
        // position 1500 would move the playhead to 5500.
        SignalLog log(*controller);
        controller->jumpPrev(false);
        controller->jumpPrev(true);
        controller->jumpNext();
        controller->onPositionChanged(1500);
        controller->requestPreview(5500);
        QCOMPARE(log.take(), QStringList());

        // The same open file again is no new source.
        controller->setTimelineData(timeline(kTwoFragments));
        // Hands over the file the controller already holds in either row. The timeline loaded just
        // before must survive this, which the range shows.
        controller->setVideoFile(newSource ? second : first);
        QCOMPARE(controller->range(), QSizeF(1000, 6000));
    }

    void withoutQmlThereIsNoPreview()
    {
        // A plain QObject has no QML context, so there is no engine to register previews with. The
        // timeline must become ready all the same.
        QObject parent;
        auto* controller = new TimelineController(&parent);
        QTest::ignoreMessage(QtDebugMsg, "can not get context");
        QSignalSpy ready(controller, &TimelineController::timelineReady);
        controller->setTimelineData(timeline(kTwoFragments));
        QCOMPARE(ready.count(), 1);
        QVERIFY(!controller->thumbnailController());
        // There is nothing to compare here: the request only has to return without a provider to
        // serve it.
        controller->requestPreview(1500);
    }

    void timeZoneByTime_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<int>("offset");

        // An entry holds from its time until the next entry, and the first one also covers
        // everything before it. Keys are milliseconds, offsets are seconds: 3600 is one hour.
        QTest::newRow("before the first entry: the first entry") << qint64(500) << 3600;
        QTest::newRow("at the first entry") << qint64(1000) << 3600;
        QTest::newRow("just before the second entry") << qint64(4999) << 3600;
        QTest::newRow("at the second entry") << qint64(5000) << 7200;
        QTest::newRow("an offset beyond 14 hours, which no zone has: UTC") << qint64(9000) << 0;
    }

    void timeZoneByTime()
    {
        QFETCH(qint64, ms);
        QFETCH(int, offset);

        TimelineController controller;
        controller.setTimelineData(timeline(kTwoFragments, { { 1000, 3600 }, { 5000, 7200 }, { 9000, 15 * 3600 } }));
        // The offset is compared rather than the zone itself, so the row expecting 0 covers the
        // fallback to UTC with the same check.
        QCOMPARE(controller.getTimezoneByTs(ms).offsetFromUtc(QDateTime::fromMSecsSinceEpoch(ms)), offset);
    }

    void noTimeZoneTableMeansUtc()
    {
        TimelineController controller;
        QCOMPARE(controller.getTimezoneByTs(1000), QTimeZone::utc());
    }

    void timeTexts_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("text24");
        QTest::addColumn<QString>("text12");
        // The result for an explicit "hh:mm" format, which is the same on both clocks.
        QTest::addColumn<QString>("clock");

        QTest::newRow("UTC+01:00") << 3600 << "5 Mar 2024 15:07:09"
                                   << "3/5/24 03:07:09 PM"
                                   << "15:07";
        QTest::newRow("UTC+05:30") << 19800 << "5 Mar 2024 19:37:09"
                                   << "3/5/24 07:37:09 PM"
                                   << "19:37";
        QTest::newRow("UTC-05:00, the same day five hours earlier") << -18000 << "5 Mar 2024 09:07:09"
                                                                    << "3/5/24 09:07:09 AM"
                                                                    << "09:07";
        // Fourteen hours after 14:07:09 is 04:07:09 on the next day, so the date has to move along
        // with the time.
        QTest::newRow("UTC+14:00, the greatest offset") << 50400 << "6 Mar 2024 04:07:09"
                                                        << "3/6/24 04:07:09 AM"
                                                        << "04:07";
        QTest::newRow("UTC+15:00, no zone: shown in UTC") << 54000 << "5 Mar 2024 14:07:09"
                                                          << "3/5/24 02:07:09 PM"
                                                          << "14:07";
    }

    // The system's clock decides: this test runs once on the 24-hour and once on the 12-hour
    // clock (ZELVAR_CLOCK).
    void timeTexts()
    {
        QFETCH(int, offset);
        QFETCH(QString, text24);
        QFETCH(QString, text12);
        QFETCH(QString, clock);

        // The variable only chooses the column to compare with; it does not switch the clock. It
        // has to match the system's setting for the run.
        const bool twelveHours = qEnvironmentVariable("ZELVAR_CLOCK") == "12h";
        // 2024-03-05 14:07:09 UTC.
        const qint64 ms = 1709647629000;
        TimelineController controller;
        controller.setTimelineData(timeline({ { quint64(ms), 0, 10000, quint64(ms) + 10000 } }, { { 0, offset } }));

        QCOMPARE(controller.timeStringByUtcTime(ms), twelveHours ? text12 : text24);
        QCOMPARE(controller.timeStringByMediaTS(0), controller.timeStringByUtcTime(ms));
        // The media range [0, 10000) excludes its end, so position 10000 has no time and gives an
        // empty text.
        QCOMPARE(controller.timeStringByMediaTS(10000), QString());
        QCOMPARE(controller.timeStringByUtcTime(ms, "hh:mm"), clock);
    }
};

QTEST_MAIN(TimelineControllerTest)
#include "tst_timelinecontroller.moc"
