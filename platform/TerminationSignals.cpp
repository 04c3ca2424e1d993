#include "TerminationSignals.h"

#include "ReadLeases.h"
#include "SignalTable.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Vestiq::Platform
{
    namespace
    {
        // A signal handler may do almost nothing; it writes the signal number into a socket whose
        // other end the event loop watches (the self-pipe pattern).
        int signalSockets[2] = { -1, -1 };
        // Read and written on the thread of the event loop only.
        int lastSignal = 0;

        // The thread it interrupts finds errno as it left it: a full socket fails the write.
        void writeSignalNumber(int signalNumber)
        {
            const int savedErrno = errno;
            const unsigned char byte = static_cast<unsigned char>(signalNumber);
            [[maybe_unused]] const auto written = ::write(signalSockets[0], &byte, 1);
            errno = savedErrno;
        }
    }

    void quitOnTerminationSignals(QCoreApplication& application)
    {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0)
        {
            qWarning() << "Cannot watch termination signals: socketpair failed";
            return;
        }
        ::fcntl(signalSockets[0], F_SETFL, O_NONBLOCK);

        auto* notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, &application);
        QObject::connect(notifier, &QSocketNotifier::activated, &application, [] {
            unsigned char signalNumber = 0;
            if (::read(signalSockets[1], &signalNumber, 1) == 1)
            {
                qInfo() << "Quitting on signal" << signalNumber;
                lastSignal = signalNumber;
            }
            QCoreApplication::quit();
        });

        struct sigaction action = {};
        action.sa_handler = writeSignalNumber;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (const int signalNumber : kQuitSignals)
        {
            if (!ignoredAtStart(signalNumber))
                ::sigaction(signalNumber, &action, nullptr);
        }
        // SIGIO is the lease handler's, which must stay in place: it hands on the ones that another
        // process sends.
        ReadLeases::passSentSignalsTo(writeSignalNumber);
    }

    int lastTerminationSignal() { return lastSignal; }
}
