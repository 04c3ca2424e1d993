#include <player/LoadingLimit.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using Vestiq::LoadingLimit;

namespace
{
    // What the limit takes for a reading that waits on a disk that does not answer.
    constexpr qint64 kStallMs = 10000;
}

// The loading limit's clock of a stalled reading, on real timers: it counts from the last time
// the reading moved on, never from the start.
class LoadingLimitTest : public QObject
{
    Q_OBJECT

private slots:
    // A reading that moves on for a while and then stops is stalled once it has not moved for the
    // stall time: not before, however long ago the file was given.
    void aStallCountsFromTheLastProgress()
    {
        quint64 progress = 0;
        QElapsedTimer sinceProgress;
        sinceProgress.start();
        QTimer reading;
        reading.setInterval(200);
        connect(&reading, &QTimer::timeout, this, [&] {
            ++progress;
            sinceProgress.restart();
        });

        LoadingLimit limit;
        QSignalSpy stalled(&limit, &LoadingLimit::readingStalled);
        QSignalSpy expired(&limit, &LoadingLimit::loadingExpired);
        limit.start([&progress] { return progress; });
        reading.start();
        QTest::qWait(6000);
        QCOMPARE(stalled.count(), 0);
        reading.stop();

        QVERIFY(stalled.wait(kStallMs + 5000));
        const qint64 stillFor = sinceProgress.elapsed();
        QVERIFY2(stillFor >= kStallMs, qPrintable(QStringLiteral("stalled %1 ms after the last read").arg(stillFor)));
        const auto stalledFor = stalled.first().first().value<std::chrono::milliseconds>();
        QVERIFY2(stalledFor.count() >= kStallMs && stalledFor.count() <= stillFor,
                 qPrintable(QStringLiteral("%1 ms said, %2 ms seen").arg(stalledFor.count()).arg(stillFor)));
        QCOMPARE(expired.count(), 0);
    }
};

QTEST_GUILESS_MAIN(LoadingLimitTest)
#include "tst_loadinglimit.moc"
