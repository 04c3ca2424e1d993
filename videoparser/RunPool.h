#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace TavroParser
{
    // The threads of the verification runs. Qt's thread pool hands a task to a thread that is
    // already running, and keeps its idle threads, under a lock of its own that ThreadSanitizer
    // cannot see (Qt is not built with it), which then showed each hand-over as a race; this pool
    // hands work over under a lock the sanitizer sees, so that only races of the runs themselves
    // are reported. Its threads never end and it is never destroyed: a run let go in a read of a
    // stalled disk keeps its thread until the read returns, and a thread that ended while the
    // process ends would touch what the end has already destroyed. Every member may be called
    // from any thread.
    class RunPool
    {
    public:
        explicit RunPool(int maxThreadCount);
        RunPool(const RunPool&) = delete;
        RunPool& operator=(const RunPool&) = delete;

        // Runs `work` on an idle thread, or on a new one while there are fewer than the most;
        // else it waits for the next thread that becomes idle.
        void start(std::function<void()> work);
        int maxThreadCount() const;
        // Never fewer threads than are already running.
        void setMaxThreadCount(int count);
        // Runs under way, not those waiting for a thread.
        int activeThreadCount() const;
        // Waits until no run is under way or waiting, at most `msecs` (-1: for as long as it
        // takes); false if some still are.
        bool waitForDone(int msecs = -1);

    private:
        // Called with the lock held, which the new threads wait for.
        void addThreads(const std::unique_lock<std::mutex>& held, int count);
        void serve();

        mutable std::mutex m_mutex;
        std::condition_variable m_workArrived;
        std::condition_variable m_allDone;
        std::deque<std::function<void()>> m_waiting;
        int m_maxThreads;
        int m_threads = 0;
        int m_idle = 0;
        int m_active = 0;
    };
}
