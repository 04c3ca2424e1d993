// A child process sets the watch up and then dies: of a fault, an abort or a stack overflow of
// its own, while the thread it stopped waits in the handler and the watch's thread speaks; or of
// a signal from elsewhere that interrupts a thread holding the lock the last words need.
#include <platform/FatalSignalWatch.h>

#include <platform/ThreadSignalStack.h>

#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <thread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
    enum class Death
    {
        Fault,
        Abort,
        MainStackOverflow,
        ThreadStackOverflow,
        // Sent while the interrupted thread holds the speaker's lock.
        KilledByAnotherProcess,
        CpuTimeLimit,
    };

    // Read at run time, so that the compiler can turn neither the recursion into a loop nor the
    // fault into a trap of its own.
    volatile int g_never = 0;

    [[gnu::noinline]] int overflow(int depth)
    {
        volatile char frame[1024];
        frame[0] = static_cast<char>(depth);
        if (depth == g_never - 1)
            return frame[0];
        return overflow(depth + 1) + frame[0];
    }

    double cpuSeconds() { return double(std::clock()) / CLOCKS_PER_SEC; }

    // Holds `lock` while the signal comes, and for longer than the handler would keep the thread
    // if it waited for the last words (a second).
    [[noreturn]] void awaitSignalHolding(std::mutex& lock, int ready, Death death)
    {
        lock.lock();
        if (death == Death::CpuTimeLimit)
        {
            // The limit's signal comes at one second of processor time.
            const rlimit oneSecond { 1, RLIM_INFINITY };
            ::setrlimit(RLIMIT_CPU, &oneSecond);
            while (cpuSeconds() < 1.5)
            {
            }
        }
        else
        {
            [[maybe_unused]] const auto written = ::write(ready, "r", 1);
            // Not until the handler returns: the signal may come before the wait begins.
            timespec until = {};
            ::clock_gettime(CLOCK_MONOTONIC, &until);
            until.tv_sec += 2;
            while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR)
            {
            }
        }
        lock.unlock();
        for (;;)
            ::pause();
    }

    [[noreturn]] void die(Death death, std::mutex& lock, int ready)
    {
        switch (death)
        {
        case Death::Abort:
            std::abort();
        case Death::MainStackOverflow:
            overflow(0);
            break;
        case Death::ThreadStackOverflow:
            std::thread([] {
                Vestiq::Platform::useSignalStack();
                overflow(0);
            }).join();
            break;
        case Death::KilledByAnotherProcess:
        case Death::CpuTimeLimit:
            awaitSignalHolding(lock, ready, death);
        case Death::Fault:
        {
            volatile int* volatile nowhere = nullptr;
            *nowhere = 1;
            break;
        }
        }
        std::_Exit(0);
    }
}

Q_DECLARE_METATYPE(Death)

class FatalSignalsTest : public QObject
{
    Q_OBJECT

private slots:
    void lastWordsComeBeforeTheEnd_data()
    {
        QTest::addColumn<Death>("death");
        QTest::addColumn<int>("signalNumber");

        QTest::newRow("a fault") << Death::Fault << SIGSEGV;
        QTest::newRow("an abort") << Death::Abort << SIGABRT;
        QTest::newRow("the main thread's stack overflows") << Death::MainStackOverflow << SIGSEGV;
        QTest::newRow("the stack of a thread that took a signal stack overflows")
            << Death::ThreadStackOverflow << SIGSEGV;
        QTest::newRow("a quit sent by another process to a thread that holds the lock")
            << Death::KilledByAnotherProcess << SIGQUIT;
        QTest::newRow("a fault sent by another process to a thread that holds the lock")
            << Death::KilledByAnotherProcess << SIGSEGV;
        QTest::newRow("the CPU time limit reached by a thread that holds the lock") << Death::CpuTimeLimit << SIGXCPU;
    }

    void lastWordsComeBeforeTheEnd()
    {
        QFETCH(Death, death);
        QFETCH(int, signalNumber);
        int words[2];
        int ready[2];
        QVERIFY(::pipe(words) == 0 && ::pipe(ready) == 0);

        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0)
        {
            // The child dies as a process without the test framework's crash report would: none
            // of its handlers, nor the signal stack it gave this thread.
            for (const int handled : { SIGSEGV, SIGABRT, SIGQUIT, SIGXCPU })
                ::signal(handled, SIG_DFL);
            stack_t noSignalStack {};
            noSignalStack.ss_flags = SS_DISABLE;
            ::sigaltstack(&noSignalStack, nullptr);
            const rlimit noCoreFile {};
            ::setrlimit(RLIMIT_CORE, &noCoreFile);
            ::close(words[0]);
            ::close(ready[0]);
            static std::mutex lock;
            const Vestiq::Platform::FatalSignalWatch watch([&words](int number) {
                // The logger's lock, which the interrupted thread may hold.
                const std::lock_guard held(lock);
                // Slower than the end would be without the wait.
                ::usleep(100'000);
                ::dprintf(words[1], "last words on %d", number);
            });
            die(death, lock, ready[1]);
        }
        ::close(words[1]);
        ::close(ready[1]);
        if (death == Death::KilledByAnotherProcess)
        {
            char byte = 0;
            QCOMPARE(::read(ready[0], &byte, 1), 1);
            ::kill(child, signalNumber);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QByteArray spoken(64, '\0');
        const ssize_t count = ::read(words[0], spoken.data(), spoken.size());
        ::close(words[0]);
        ::close(ready[0]);

        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(WTERMSIG(status), signalNumber);
        QCOMPARE(spoken.left(qMax<qsizetype>(count, 0)),
                 QByteArray("last words on ") + QByteArray::number(signalNumber));
    }
};

QTEST_GUILESS_MAIN(FatalSignalsTest)
#include "tst_fatal_signals.moc"
