/*
 * Checks that a timeline container turns added intervals, each with a mask of kinds, into the
 * expected items. A table-driven test fills a container, asks for items under a filter and
 * compares their text, twice in a row so that a repeated query is covered too. A randomised test
 * holds the answers against a build from scratch, and other tests change a filled container step
 * by step or search it around a time. Intervals are half-open, so [0,10) and [10,20) touch without
 * overlapping.
 */
#include "TimelineText.h"

#include <timeline/Container.h>

#include <QRandomGenerator>
#include <QTest>

using Timeline::Container;
using Timeline::Interval;

namespace
{
    // Additions and filters take masks with bit n set for kind n, while expected texts show the
    // kind's number: kHuman is 1 << 5 = 32, yet its items end in ":5".
    constexpr int kOff = 1 << Timeline::VideoOff;
    constexpr int kRec = 1 << Timeline::ContinuousRecording;
    constexpr int kMotion = 1 << Timeline::Motion;
    constexpr int kVehicle = 1 << Timeline::Vehicle;
    constexpr int kHuman = 1 << Timeline::Human;
    constexpr int kScenario = 1 << Timeline::Scenario;
    constexpr int kBell = 1 << Timeline::BellButtonPress;

    struct Addition
    {
        long long lower;
        long long upper;
        int flags;
    };
    using Additions = QList<Addition>;

    // Thresholds of a row: static buffers, the cut-off of video-off intervals and the smart
    // thresholds; the container's own defaults are 0, 0, 0, 25 and 25.
    struct Settings
    {
        int bufferPre = 0;
        int bufferPost = 0;
        int cutOffline = 0;
        int smartPre = 25;
        int smartPost = 25;
    };

    Container filled(const Additions& additions, const Settings& settings = {})
    {
        Container container;
        container.setStaticBuffers(settings.bufferPre, settings.bufferPost);
        container.setCutOfflineThreshold(settings.cutOffline);
        container.setSmartPrePostThreshold(settings.smartPre, settings.smartPost);
        for (const Addition& addition : additions)
            container.add(Interval(addition.lower, addition.upper), addition.flags);
        return container;
    }
}

Q_DECLARE_METATYPE(Additions)
Q_DECLARE_METATYPE(Timeline::Interval)
Q_DECLARE_METATYPE(Settings)

class ContainerTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this with items() by the _data suffix and runs that once per row. QFETCH looks
    // a column up by name and needs the same type, so both methods must change together.
    void items_data()
    {
        QTest::addColumn<Additions>("additions");
        QTest::addColumn<Settings>("settings");
        QTest::addColumn<int>("filter");
        QTest::addColumn<bool>("smart");
        QTest::addColumn<Interval>("query");
        QTest::addColumn<QString>("expected");

        const Interval all = Timeline::kWholeAxis;
        // The query [15,16) lies within the second addition only, yet the item comes back as
        // [0,20), neither split at 10 nor cut to the query.
        QTest::newRow("touching recordings join into one item, returned whole")
            << Additions { { 0, 10, kRec }, { 10, 20, kRec } } << Settings {} << kRec << false << Interval(15, 16)
            << "[0,20):1";
        // Human (5) beats motion (2) in the shared flags. The event starts at 40 - 5 = 35 and,
        // with no buffer after it, still ends at 60.
        QTest::newRow("an event shows inside its recording with its static buffer, as its highest kind")
            << Additions { { 0, 100, kRec }, { 40, 60, kMotion | kHuman } } << Settings { .bufferPre = 5 }
            << (kRec | kMotion | kHuman) << false << all << "[0,35):1 [35,60):5 [60,100):1";
        // Unclamped, the event would run from 10 - 50 = -40 to 90 + 50 = 140.
        QTest::newRow("a buffer never reaches beyond the recording")
            << Additions { { 0, 100, kRec }, { 10, 90, kHuman } } << Settings { .bufferPre = 50, .bufferPost = 50 }
            << (kRec | kHuman) << false << all << "[0,100):5";
        QTest::newRow("an event outside every recording gives no item")
            << Additions { { 0, 100, kRec }, { 200, 300, kHuman } } << Settings {} << (kRec | kHuman) << false << all
            << "[0,100):1";
        QTest::newRow("where events overlap, the higher kind wins")
            << Additions { { 0, 100, kRec }, { 10, 50, kVehicle }, { 30, 70, kScenario } } << Settings {} << 0xFF
            << false << all << "[0,10):1 [10,30):3 [30,70):6 [70,100):1";
        // With the scenario bit unset, the vehicle keeps all of [10,50), and [50,70) falls back to
        // the recording and joins [70,100).
        QTest::newRow("a kind left out of the filter shows the kind below it")
            << Additions { { 0, 100, kRec }, { 10, 50, kVehicle }, { 30, 70, kScenario } } << Settings {}
            << (kRec | kVehicle) << false << all << "[0,10):1 [10,50):3 [50,100):1";
        // Video off gives way over [50,100), where the recording lies, although the filter hides
        // the recording itself.
        QTest::newRow("without bit 1 the recording still covers video off but is not returned")
            << Additions { { 0, 100, kRec }, { 50, 150, kOff } } << Settings {} << kOff << false << all
            << "[100,150):0";
        QTest::newRow("motion without bit 2 is neither shown nor shows through")
            << Additions { { 0, 100, kRec }, { 20, 30, kMotion } } << Settings {} << kRec << false << all
            << "[0,100):1";
        QTest::newRow("motion without bit 1 drops the recording around it")
            << Additions { { 0, 100, kRec }, { 20, 30, kMotion } } << Settings {} << kMotion << false << all
            << "[20,30):2";
        QTest::newRow("video off shorter than the cut-off is left out")
            << Additions { { 0, 10, kOff } } << Settings { .cutOffline = 20 } << kOff << false << all << "";
        QTest::newRow("video off as long as the cut-off stays")
            << Additions { { 0, 20, kOff } } << Settings { .cutOffline = 20 } << kOff << false << all << "[0,20):0";
        QTest::newRow("a cut-off of 0 shows all video off")
            << Additions { { 0, 10, kOff } } << Settings {} << kOff << false << all << "[0,10):0";
        QTest::newRow("only items overlapping the query are returned")
            << Additions { { 0, 10, kRec }, { 20, 30, kRec }, { 40, 50, kRec } } << Settings {} << kRec << false
            << Interval(25, 45) << "[20,30):1 [40,50):1";
        // Both neighbours merely touch the query: the first excludes its end 10, and the query
        // excludes its own end 20.
        QTest::newRow("a query inside a gap finds nothing") << Additions { { 0, 10, kRec }, { 20, 30, kRec } }
                                                            << Settings {} << kRec << false << Interval(10, 20) << "";

        // Both ends, [0,10) and [90,100), are 10 long, below the default threshold of 25, so they
        // turn human and merge with the event.
        QTest::newRow("smart, filter 255: short recording ends take the kinds of their events")
            << Additions { { 0, 100, kRec }, { 10, 90, kHuman } } << Settings {} << 0xFF << true << all << "[0,100):5";
        QTest::newRow("smart, other filter: the same when the events agree")
            << Additions { { 0, 100, kRec }, { 10, 90, kHuman } } << Settings {} << (kRec | kHuman) << true << all
            << "[0,100):5";
        // The start is exactly 25 long and stays a recording, while the end [90,100) is only 10
        // long and is absorbed.
        QTest::newRow("smart: an end as long as the threshold stays")
            << Additions { { 0, 100, kRec }, { 25, 90, kHuman } } << Settings {} << 0xFF << true << all
            << "[0,25):1 [25,100):5";
        // The bell covers the short start, so the human event does not spread over it; with the
        // bell filtered out, [0,10) shows as recording.
        QTest::newRow("smart: a higher event filtered out keeps the short start")
            << Additions { { 0, 100, kRec }, { 0, 10, kBell }, { 10, 90, kHuman } } << Settings {} << (kRec | kHuman)
            << true << all << "[0,10):1 [10,100):5";
        QTest::newRow("smart: motion and recording take part but show only when asked for")
            << Additions { { 0, 100, kRec }, { 20, 30, kMotion } } << Settings {} << kHuman << true << all << "";
    }

    void items()
    {
        QFETCH(Additions, additions);
        QFETCH(Settings, settings);
        QFETCH(int, filter);
        QFETCH(bool, smart);
        QFETCH(Interval, query);
        QFETCH(QString, expected);

        Container container = filled(additions, settings);
        QCOMPARE(itemsText(container.getItems(query, filter, smart)), expected);
        // The same answer from the cache.
        QCOMPARE(itemsText(container.getItems(query, filter, smart)), expected);
    }

    // The cache, patched stretch by stretch as additions arrive, always answers what a build
    // from scratch answers.
    void cacheFollowsAdditions()
    {
        // The fixed seed gives the same additions and queries on each run, so a failure can be
        // repeated.
        QRandomGenerator random(20240315);
        // Recording fills three of the eight entries and so is drawn more often; events show only
        // inside a recording.
        const int flagChoices[] = { kRec, kRec, kRec, kOff, kMotion, kHuman | kMotion, kScenario, kBell | kVehicle };
        for (const int filter : { 0xFF, kRec, kRec | kOff, kOff | kHuman | kScenario })
        {
            Container container;
            for (int step = 0; step < 300; ++step)
            {
                const long long lower = random.bounded(10000);
                const long long upper = lower + 1 + random.bounded(400);
                container.add(Interval(lower, upper), flagChoices[random.bounded(int(std::size(flagChoices)))]);
                // Only steps 0, 3, 6 and so on query, 100 per filter, so after the first query
                // three additions pile up before the cache is asked again.
                if (step % 3 != 0)
                    continue;
                const long long from = random.bounded(10000);
                // The length may be 0. The comparisons below then expect just an item that starts
                // before and ends after that point.
                const Interval query(from, from + random.bounded(3000));
                // Built over the whole axis and then selected by overlap, the expected items stay
                // uncut where the query crosses them, as getItems() returns them.
                const Timeline::Items whole = container.buildItems(Timeline::kWholeAxis, filter, false);
                Timeline::Items expected;
                for (const auto& item : whole)
                    if (boost::icl::upper(item.first) > boost::icl::lower(query)
                        && boost::icl::lower(item.first) < boost::icl::upper(query))
                        expected.push_back(item);
                QCOMPARE(itemsText(container.getItems(query, filter, false)), itemsText(expected));
            }
        }
    }

    // The steps build on one another: each change hits a container whose items have just been
    // queried, so an answer kept from before it would show as a wrong text. Reordering the steps
    // alters what each must expect.
    void changesRebuildTheCache()
    {
        Container container = filled({ { 0, 100, kRec }, { 40, 60, kHuman } });
        QCOMPARE(itemsText(container.getItems(Timeline::kWholeAxis, kRec | kHuman, false)),
                 "[0,40):1 [40,60):5 [60,100):1");
        // Another filter, then the first again: each answers for itself.
        QCOMPARE(itemsText(container.getItems(Timeline::kWholeAxis, kRec, false)), "[0,100):1");
        QCOMPARE(itemsText(container.getItems(Timeline::kWholeAxis, kRec | kHuman, false)),
                 "[0,40):1 [40,60):5 [60,100):1");

        container.setStaticBuffers(10, 10);
        QCOMPARE(itemsText(container.getItems(Timeline::kWholeAxis, kRec | kHuman, false)),
                 "[0,30):1 [30,70):5 [70,100):1");
        container.subtract(Interval(0, 100), kHuman);
        QCOMPARE(itemsText(container.getItems(Timeline::kWholeAxis, kRec | kHuman, false)), "[0,100):1");
        // This call names the kind itself, not a mask: ContinuousRecording is 1, whereas kRec is 1
        // << 1 = 2. The hole it cuts splits the recording in two.
        container.subtract(Interval(40, 60), Timeline::ContinuousRecording);
        QCOMPARE(itemsText(container.getItems(Timeline::kWholeAxis, kRec, false)), "[0,40):1 [60,100):1");
        container.clear(Interval(0, 50));
        QCOMPARE(itemsText(container.getItems(Timeline::kWholeAxis, kRec, false)), "[60,100):1");
        QVERIFY(!container.isEmpty());
        container.clear();
        QVERIFY(container.isEmpty());
        QCOMPARE(itemsText(container.getItems(Timeline::kWholeAxis, kRec, false)), "");
    }

    void subtractClearsOnlyTheNamedKinds()
    {
        Container container = filled({ { 0, 100, kRec }, { 0, 100, kMotion | kHuman }, { 200, 300, kOff } });
        container.subtract(kHuman | kOff);
        QCOMPARE(itemsText(container.getItems(Timeline::kWholeAxis, 0xFF, false)), "[0,100):2");
        // Motion has the value 2, which as a mask would mean kRec. Were it read as one, motion
        // would survive both calls and the container would not be empty.
        container.subtract(Timeline::Motion);
        container.subtract(kRec);
        QVERIFY(container.isEmpty());
    }

    void find_data()
    {
        // A cell must have exactly its column's type, so the times below need the LL suffix; a
        // plain int would fail QTest's type check.
        QTest::addColumn<long long>("ts");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QString>("expected");

        QTest::newRow("forward, inside an item") << 5LL << true << "[0,10):1";
        QTest::newRow("backward, inside an item") << 25LL << false << "[20,30):1";
        QTest::newRow("forward from a gap: the next item") << 15LL << true << "[20,30):1";
        QTest::newRow("backward from a gap: the item before") << 15LL << false << "[0,10):1";
        // 10 is no longer part of [0,10), so the forward search goes on to the next item.
        QTest::newRow("at an item's end, forward: the next item") << 10LL << true << "[20,30):1";
        QTest::newRow("forward after the last item: none") << 35LL << true << "none";
        QTest::newRow("backward after the last item: the last") << 35LL << false << "[20,30):1";
        QTest::newRow("backward before the first item: none") << -5LL << false << "none";
    }

    void find()
    {
        QFETCH(long long, ts);
        QFETCH(bool, forward);
        QFETCH(QString, expected);

        Container container = filled({ { 0, 10, kRec }, { 20, 30, kRec } });
        QCOMPARE(itemText(container.find(ts, forward, kRec, false)), expected);
    }
};

QTEST_GUILESS_MAIN(ContainerTest)
#include "tst_container.moc"
