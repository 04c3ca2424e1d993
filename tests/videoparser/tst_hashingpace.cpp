#include "support/HashingPaces.h"

#include <videoparser/HashingPace.h>

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <sched.h>

using TavroParser::HashingPace;

namespace
{
    // Far beyond any test's patience: a step that passed was let through by a token or a release.
    constexpr std::chrono::minutes kLongLimit { 10 };
    // How long a look for a step that should not pass waits.
    constexpr int kLookMs = 200;

    // Threads that each take steps of a pace, counting those that passed; joined when it goes.
    class Steppers
    {
    public:
        template <typename Steps>
        Steppers(int count, Steps steps)
        {
            for (int i = 0; i < count; ++i)
                m_threads.emplace_back([this, steps] { steps(m_passed); });
        }
        ~Steppers() { join(); }

        int passed() const { return m_passed.load(); }
        void join()
        {
            for (std::thread& thread : m_threads)
                if (thread.joinable())
                    thread.join();
        }

    private:
        std::atomic<int> m_passed = 0;
        std::vector<std::thread> m_threads;
    };
}

class HashingPaceTest : public QObject
{
    Q_OBJECT

private slots:
    // A pace whose pacer never gets a core lets no step through. Each token given lets through
    // the steps that wait for it and no later one; released, every step waiting passes at once,
    // and every later one.
    void stepsWaitForTheirTokens()
    {
        HashingPace pace(kLongLimit, HashingPace::WithoutPacer {});
        std::atomic<int> round = 0;
        const auto released = qScopeGuard([&] {
            pace.release();
            round = 1;
            round.notify_all();
        });
        Steppers steppers(3, [&pace, &round](std::atomic<int>& passed) {
            pace.step();
            ++passed;
            round.wait(0);
            pace.step();
            ++passed;
        });

        QTest::qWait(kLookMs);
        QCOMPARE(steppers.passed(), 0);
        // Each waits for one step only: tokens given again let no other through.
        QTRY_VERIFY((pace.give(), steppers.passed() == 3));
        round = 1;
        round.notify_all();
        QTest::qWait(kLookMs);
        QCOMPARE(steppers.passed(), 3);
        QVERIFY(!pace.released());

        pace.release();
        QTRY_COMPARE(steppers.passed(), 6);
        steppers.join();
        QVERIFY(pace.released());
        QVERIFY(pacerThreads().isEmpty());
    }

    // The limit counts from the first step, not from the pace's making: a step that waits goes at
    // the limit, however long before it the pace was made, and releases the pace.
    void theLimitCountsFromTheFirstStep()
    {
        constexpr std::chrono::milliseconds kLimit { 300 };
        HashingPace pace(kLimit, HashingPace::WithoutPacer {});
        QTest::qWait(int(kLimit.count()) + 100);
        QVERIFY(!pace.released());

        QElapsedTimer waited;
        waited.start();
        pace.step();
        QVERIFY2(waited.elapsed() >= kLimit.count(), qPrintable(QString::number(waited.elapsed())));
        QVERIFY(pace.released());
    }

    void thePacerGivesTokensAtIdlePriority_data()
    {
        QTest::addColumn<bool>("destroyed");

        QTest::newRow("released: the pacer ends") << false;
        QTest::newRow("destroyed while paced: the pacer ends") << true;
    }

    // The pacer, started by the first step, lets the steps of three threads through one after
    // another on cores that have nothing else to do, at idle priority, the pace still paced; once
    // the pace is released or gone, it ends.
    void thePacerGivesTokensAtIdlePriority()
    {
        QFETCH(bool, destroyed);

        auto pace = std::make_unique<HashingPace>(kLongLimit);
        QVERIFY(pacerThreads().isEmpty());
        {
            const HashingPace& stepped = *pace;
            Steppers steppers(3, [&stepped](std::atomic<int>& passed) {
                for (int i = 0; i < 20; ++i)
                {
                    stepped.step();
                    ++passed;
                }
            });
            const auto released = qScopeGuard([&] {
                if (steppers.passed() < 60)
                    pace->release();
            });
            QTRY_COMPARE_WITH_TIMEOUT(steppers.passed(), 60, 30000);
        }
        QVERIFY(!pace->released());
        const QList<pid_t> pacers = pacerThreads();
        QCOMPARE(pacers.size(), 1);
        QCOMPARE(::sched_getscheduler(pacers.first()), SCHED_IDLE);

        if (destroyed)
            pace.reset();
        else
            pace->release();
        QTRY_VERIFY(pacerThreads().isEmpty());
    }

    void unpacedStepsPassAtOnce_data()
    {
        QTest::addColumn<int>("limitMs");

        QTest::newRow("made released") << -1;
        QTest::newRow("no limit") << 0;
    }

    // A pace made without a limit is released from the start, and starts no pacer.
    void unpacedStepsPassAtOnce()
    {
        QFETCH(int, limitMs);

        const HashingPace pace = limitMs < 0 ? HashingPace() : HashingPace(std::chrono::milliseconds(limitMs));
        QVERIFY(pace.released());
        pace.step();
        QVERIFY(pacerThreads().isEmpty());
    }
};

QTEST_GUILESS_MAIN(HashingPaceTest)
#include "tst_hashingpace.moc"
