#include "RunPool.h"

#include <platform/ThreadSignalStack.h>

#include <sys/prctl.h>

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>

namespace TavroParser
{
    RunPool::RunPool(int maxThreadCount) : m_maxThreads(std::max(maxThreadCount, 1)) {}

    void RunPool::start(std::function<void()> work)
    {
        std::unique_lock lock(m_mutex);
        m_waiting.push_back(std::move(work));
        if (std::ptrdiff_t(m_waiting.size()) <= m_idle)
        {
            m_workArrived.notify_one();
            return;
        }
        if (m_threads < m_maxThreads)
            addThreads(lock, 1);
    }

    int RunPool::maxThreadCount() const
    {
        const std::lock_guard lock(m_mutex);
        return m_maxThreads;
    }

    void RunPool::setMaxThreadCount(int count)
    {
        std::unique_lock lock(m_mutex);
        m_maxThreads = std::max({ count, m_threads, 1 });
        // Work that waited for a thread gets one now that more are allowed.
        const std::ptrdiff_t unserved = std::ptrdiff_t(m_waiting.size()) - m_idle;
        addThreads(lock, int(std::clamp<std::ptrdiff_t>(unserved, 0, m_maxThreads - m_threads)));
    }

    void RunPool::addThreads([[maybe_unused]] const std::unique_lock<std::mutex>& held, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            try
            {
                std::thread([this] { serve(); }).detach();
                ++m_threads;
            }
            catch (const std::system_error&)
            {
                // No thread to be had now: the work waits for one that becomes idle.
                return;
            }
        }
    }

    int RunPool::activeThreadCount() const
    {
        const std::lock_guard lock(m_mutex);
        return m_active;
    }

    bool RunPool::waitForDone(int msecs)
    {
        std::unique_lock lock(m_mutex);
        const auto done = [this] { return m_active == 0 && m_waiting.empty(); };
        if (msecs < 0)
        {
            m_allDone.wait(lock, done);
            return true;
        }
        return m_allDone.wait_for(lock, std::chrono::milliseconds(msecs), done);
    }

    void RunPool::serve()
    {
        // From the thread's start, not its first run's: a thread started for work that an idle
        // one took first waits without having run any.
        Vestiq::Platform::useSignalStack();
        // The name that a look at the process's threads, and the read-fault shim, know them by.
        ::prctl(PR_SET_NAME, "verification");
        std::unique_lock lock(m_mutex);
        for (;;)
        {
            ++m_idle;
            m_workArrived.wait(lock, [this] { return !m_waiting.empty(); });
            --m_idle;
            std::function<void()> work = std::move(m_waiting.front());
            m_waiting.pop_front();
            ++m_active;
            lock.unlock();
            work();
            work = nullptr;
            lock.lock();
            --m_active;
            if (m_active == 0 && m_waiting.empty())
                m_allDone.notify_all();
        }
    }
}
