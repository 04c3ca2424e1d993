#pragma once

#include <functional>
#include <thread>

namespace Vestiq::Platform
{
    // While it exists, a fatal signal (kFatalSignals of SignalTable.h) first has `lastWords` run
    // with the signal's number, and then takes the course it would have taken without this
    // object; one that the process was started with ignored stays ignored. The handler does only
    // what a signal handler may: it wakes a thread of this object's, which runs `lastWords`. For a
    // fault or an abort of the process itself it waits for that at most a second, since the
    // thread it stopped may hold a lock that `lastWords` needs (the logger's); a signal from
    // elsewhere (another process, the terminal, the CPU time limit) lets the interrupted thread go
    // on, and the speaker ends the process once it has spoken. The handler runs on the thread's
    // own signal stack, so a stack overflow has its last words too: the constructing thread gets
    // one here, every other thread where it starts (useSignalStack).
    //
    // Threads: created and destroyed on one thread; at most one per process at a time.
    class FatalSignalWatch
    {
    public:
        explicit FatalSignalWatch(std::function<void(int signalNumber)> lastWords);
        // Puts the previous handlers back and ends the thread.
        ~FatalSignalWatch();
        FatalSignalWatch(const FatalSignalWatch&) = delete;
        FatalSignalWatch& operator=(const FatalSignalWatch&) = delete;

    private:
        std::function<void(int)> m_lastWords;
        std::thread m_speaker;
    };
}
