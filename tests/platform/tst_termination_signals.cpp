// The quit on a termination signal, in this process: the handler leaves errno as the thread it
// interrupted had it, and a SIGIO that no lease sent quits as SIGTERM does.
#include <platform/ReadLeases.h>
#include <platform/TerminationSignals.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

class TerminationSignalsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Vestiq::Platform::quitOnTerminationSignals(*QCoreApplication::instance()); }

    // The system's own SIGIO, a lease broken by a writer, gives the lease up and quits nothing.
    void aLeaseBreakQuitsNothing()
    {
        QTemporaryDir folder;
        const QByteArray path = QFile::encodeName(folder.filePath("export.mp4"));
        QVERIFY(QFile(folder.filePath("export.mp4")).open(QIODevice::WriteOnly));
        const int reader = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(reader >= 0);
        const auto lease = Vestiq::Platform::ReadLeases::take(reader);
        QCOMPARE(lease.outcome, Vestiq::Platform::ReadLeases::Lease::Held);

        const int writer = ::open(path.constData(), O_RDWR | O_CLOEXEC);
        QVERIFY(writer >= 0);
        pollfd notices { Vestiq::Platform::ReadLeases::breakNotices(), POLLIN, 0 };
        QCOMPARE(::poll(&notices, 1, 5000), 1);
        QVERIFY(!Vestiq::Platform::ReadLeases::unbroken(reader, lease));
        QTest::qWait(200);
        QCOMPARE(Vestiq::Platform::lastTerminationSignal(), 0);
        Vestiq::Platform::ReadLeases::forget(reader);
        ::close(writer);
        ::close(reader);
    }

    void errnoIsKeptWhereTheSignalCame_data()
    {
        QTest::addColumn<int>("signalNumber");

        QTest::newRow("SIGUSR1") << int(SIGUSR1);
        // raise() sends it as another process would: SI_TKILL, no lease break.
        QTest::newRow("SIGIO sent, no lease break") << int(SIGIO);
    }

    // The handler writes a byte for the event loop, which runs only later: the socket fills, and
    // the failed write's EAGAIN must not reach the thread the signal interrupted.
    void errnoIsKeptWhereTheSignalCame()
    {
        QFETCH(int, signalNumber);

        // Far more than a socket's buffer holds of one-byte writes.
        constexpr int kSignals = 20000;
        for (int sent = 0; sent < kSignals; ++sent)
        {
            errno = EDOM;
            QCOMPARE(::raise(signalNumber), 0);
            QVERIFY2(errno == EDOM, qPrintable(QStringLiteral("signal %1: %2").arg(sent).arg(qt_error_string(errno))));
        }
        QTRY_COMPARE(Vestiq::Platform::lastTerminationSignal(), signalNumber);
    }
};

QTEST_GUILESS_MAIN(TerminationSignalsTest)
#include "tst_termination_signals.moc"
