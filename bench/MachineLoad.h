#pragma once

// The load a benchmark measures under: busy loops that it adds on its own cores, and the load
// average that it prints beside its figures.

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

namespace Bench
{
    inline double loadAverage()
    {
        double load = 0;
        return getloadavg(&load, 1) == 1 ? load : -1;
    }

    // `perCore` threads that spin on each core this process may use, each bound to its core, until
    // they go.
    class BusyLoops
    {
    public:
        explicit BusyLoops(int perCore)
        {
            cpu_set_t allowed;
            CPU_ZERO(&allowed);
            if (perCore <= 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0)
                return;
            for (int core = 0; core < CPU_SETSIZE; ++core)
            {
                if (!CPU_ISSET(core, &allowed))
                    continue;
                ++m_cores;
                for (int i = 0; i < perCore; ++i)
                {
                    m_threads.emplace_back([this] {
                        while (!m_stop.load(std::memory_order_relaxed))
                        {
                        }
                    });
                    cpu_set_t one;
                    CPU_ZERO(&one);
                    CPU_SET(core, &one);
                    pthread_setaffinity_np(m_threads.back().native_handle(), sizeof one, &one);
                }
            }
        }
        ~BusyLoops()
        {
            m_stop = true;
            for (std::thread& thread : m_threads)
                thread.join();
        }
        BusyLoops(const BusyLoops&) = delete;
        BusyLoops& operator=(const BusyLoops&) = delete;

        int cores() const { return m_cores; }
        int threads() const { return int(m_threads.size()); }

    private:
        std::atomic<bool> m_stop = false;
        std::vector<std::thread> m_threads;
        int m_cores = 0;
    };
}
