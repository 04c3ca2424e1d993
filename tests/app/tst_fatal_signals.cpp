// A child process sets the watch up and then dies of a fault or an abort of its own: the thread
// it stopped waits in the handler while the watch's thread speaks.
#include <platform/FatalSignals.h>

#include <QTest>

#include <csignal>
#include <cstdlib>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
    enum class Death
    {
        Fault,
        Abort,
    };

    [[noreturn]] void die(Death death)
    {
        if (death == Death::Abort)
            std::abort();
        // Read at run time, so that the compiler cannot turn the write into a trap of its own.
        volatile int* volatile nowhere = nullptr;
        *nowhere = 1;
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
    }

    void lastWordsComeBeforeTheEnd()
    {
        QFETCH(Death, death);
        QFETCH(int, signalNumber);
        int words[2];
        QVERIFY(::pipe(words) == 0);

        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0)
        {
            // The child dies as a process without the test framework's crash report would.
            ::signal(SIGSEGV, SIG_DFL);
            ::signal(SIGABRT, SIG_DFL);
            const rlimit noCoreFile {};
            ::setrlimit(RLIMIT_CORE, &noCoreFile);
            ::close(words[0]);
            const Vestiq::Platform::FatalSignalWatch watch([&words](int number) {
                // Slower than the end would be without the wait.
                ::usleep(100'000);
                ::dprintf(words[1], "last words on %d", number);
            });
            die(death);
        }
        ::close(words[1]);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QByteArray spoken(64, '\0');
        const ssize_t count = ::read(words[0], spoken.data(), spoken.size());
        ::close(words[0]);

        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(WTERMSIG(status), signalNumber);
        QCOMPARE(spoken.left(qMax<qsizetype>(count, 0)),
                 QByteArray("last words on ") + QByteArray::number(signalNumber));
    }
};

QTEST_GUILESS_MAIN(FatalSignalsTest)
#include "tst_fatal_signals.moc"
