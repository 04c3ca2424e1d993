#pragma once

#include <array>
#include <csignal>

namespace Vestiq::Platform
{
    // What the player makes of each signal whose default action would end it, so that every end
    // keeps the log: up to a minute of lines waits in a buffer for the file.
    //
    // Signals that ask the process to end (a closed or interrupted terminal, the end of the
    // session, a service manager, a power failure, a timer or profiler that nobody set up here)
    // quit as the close button does.
    inline constexpr std::array kQuitSignals { SIGTERM, SIGINT,    SIGHUP,  SIGUSR1, SIGUSR2,
                                               SIGALRM, SIGVTALRM, SIGPROF, SIGPWR };
    // Faults, an abort, and the signals that dump core or that nothing sends for an orderly end
    // (a quit from the terminal, the CPU time limit, a forbidden system call, a trap): the last
    // words are written, and the process then ends by the signal as it would have.
    inline constexpr std::array kFatalSignals { SIGSEGV, SIGBUS,  SIGILL,    SIGFPE, SIGABRT,
                                                SIGQUIT, SIGXCPU, SIGSTKFLT, SIGSYS, SIGTRAP };
    // A write to a closed pipe (the console's reader gone) or beyond the file size limit fails
    // with its error instead, which the writer reports.
    inline constexpr std::array kWriteSignals { SIGPIPE, SIGXFSZ };
    // The real-time signals keep their default action, since nothing here sends them. SIGIO
    // (SIGPOLL) tells of a broken read lease and has the lease handler of ReadLeases.h, which
    // quits as the close button does on one that another process sends.

    // Whether the process was started with the signal ignored (by nohup, or as a background job
    // of a script): it stays ignored, as whoever started the process asked.
    bool ignoredAtStart(int signalNumber);

    // Ignores kWriteSignals. Called first in main, before anything is written.
    void ignoreWriteSignals();
}
