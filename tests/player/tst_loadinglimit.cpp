#include <player/LoadingLimit.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using Vestiq::LoadingLimit;

namespace
{
    // What the limit takes for a step that waits for something that does not come.
    constexpr qint64 kStallMs = 10000;

    enum class Step
    {
        Reading,
        Loading,
    };
}
Q_DECLARE_METATYPE(Step)

// The loading limit's clock, on real timers: it counts from the last time the reading or the back
// end moved on, never from the start, and waits for each for as long as it moves on.
class LoadingLimitTest : public QObject
{
    Q_OBJECT

private slots:
    void aStallCountsFromTheLastProgress_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<int>("movingMs");

        QTest::newRow("the boxes read for a while") << Step::Reading << 6000;
        // Longer than the stall time and than any fixed time for a file read at once.
        QTest::newRow("the back end loading for longer than the stall time") << Step::Loading << 14000;
    }

    // A step that moves on for a while and then stops is stalled once it has not moved for the
    // stall time: not before, however long ago the file was given, and only that step.
    void aStallCountsFromTheLastProgress()
    {
        QFETCH(Step, step);
        QFETCH(int, movingMs);

        quint64 progress = 0;
        QElapsedTimer sinceProgress;
        sinceProgress.start();
        QTimer moving;
        moving.setInterval(200);
        connect(&moving, &QTimer::timeout, this, [&] {
            ++progress;
            sinceProgress.restart();
        });

        LoadingLimit limit;
        QSignalSpy readingStalled(&limit, &LoadingLimit::readingStalled);
        QSignalSpy loadingStalled(&limit, &LoadingLimit::loadingStalled);
        QSignalSpy& stalled = step == Step::Reading ? readingStalled : loadingStalled;
        const QSignalSpy& other = step == Step::Reading ? loadingStalled : readingStalled;
        // The boxes, read at once, stay where they are while the back end moves on.
        quint64 boxes = 0;
        limit.start([&step, &progress, &boxes] { return step == Step::Reading ? progress : boxes; });
        if (step == Step::Loading)
            limit.boxesRead([&progress] { return progress; });
        moving.start();
        QTest::qWait(movingMs);
        QCOMPARE(readingStalled.count() + loadingStalled.count(), 0);
        moving.stop();

        QVERIFY(stalled.wait(kStallMs + 5000));
        const qint64 stillFor = sinceProgress.elapsed();
        QVERIFY2(stillFor >= kStallMs, qPrintable(QStringLiteral("stalled %1 ms after the last move").arg(stillFor)));
        const auto stalledFor = stalled.first().first().value<std::chrono::milliseconds>();
        QVERIFY2(stalledFor.count() >= kStallMs && stalledFor.count() <= stillFor,
                 qPrintable(QStringLiteral("%1 ms said, %2 ms seen").arg(stalledFor.count()).arg(stillFor)));
        QCOMPARE(other.count(), 0);
    }
};

QTEST_GUILESS_MAIN(LoadingLimitTest)
#include "tst_loadinglimit.moc"
