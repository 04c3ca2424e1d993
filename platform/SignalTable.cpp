/*
 * Queries and sets process-wide signal dispositions; ignoredAtStart() reads the current one, so it
 * must run before a handler is installed.
 */
#include "SignalTable.h"

namespace Vestiq::Platform
{
    bool ignoredAtStart(int signalNumber)
    {
        // A failed query, or a handler set with SA_SIGINFO, counts as not ignored.
        struct sigaction current = {};
        return ::sigaction(signalNumber, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO)
            && current.sa_handler == SIG_IGN;
    }

    void ignoreWriteSignals()
    {
        for (const int signalNumber : kWriteSignals)
            ::signal(signalNumber, SIG_IGN);
    }
}
