// The quit on a termination signal, in this process: the handler leaves errno as the thread it
// interrupted had it, and a SIGIO that no lease sent quits as SIGTERM does.
#include <platform/TerminationSignals.h>

#include <QCoreApplication>
#include <QTest>

#include <cerrno>
#include <csignal>

class TerminationSignalsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Vestiq::Platform::quitOnTerminationSignals(*QCoreApplication::instance()); }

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
