#pragma once

#include <chrono>

class QThread;

namespace Vestiq
{
    // Waits at most the time-out for a thread that was asked to quit, then deletes it. A thread
    // still running then is left alone, with a log line: deleting a running thread aborts the
    // process. It deletes itself should it ever finish.
    //
    // Threads: the thread that owns the thread objects (the GUI thread).
    void finishThread(QThread* thread, std::chrono::milliseconds timeout);

    // Whether a thread that finishThread left alone still runs: the process must then not end
    // with the clean-up of static objects, which that thread may still use.
    bool threadLeftRunning();

    // Whether work that the program's end must not clean up under still runs: a thread that
    // finishThread left alone, a parser run let go, which may still be in a read of a stalled
    // disk, or a media player let go whose pipeline is still stopping.
    bool workLeftRunning();
}
