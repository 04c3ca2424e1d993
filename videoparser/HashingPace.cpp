#include "HashingPace.h"

#include <platform/ThreadSignalStack.h>

#include <linux/futex.h>
#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <system_error>
#include <thread>

namespace TavroParser
{
    namespace
    {
        using Clock = std::chrono::steady_clock;
        using Word = std::atomic<quint32>;
        static_assert(sizeof(Word) == sizeof(quint32) && Word::is_always_lock_free, "the counts are futex words");

        // The top bit of either count: released. The rest counts, and wraps.
        constexpr quint32 kReleased = 0x80000000u;
        constexpr quint32 kCount = ~kReleased;

        quint32 countOf(quint32 word) { return word & kCount; }

        // Sleeps while `word` still holds `seen`, for at most `timeout`; any change or wake ends it.
        void sleepOn(Word& word, quint32 seen, Clock::duration timeout)
        {
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout);
            const timespec relative { static_cast<time_t>(seconds.count()),
                                      static_cast<long>(std::chrono::nanoseconds(timeout - seconds).count()) };
            ::syscall(SYS_futex, reinterpret_cast<quint32*>(&word), FUTEX_WAIT_PRIVATE, seen, &relative, nullptr, 0);
        }

        void wakeAll(Word& word)
        {
            ::syscall(SYS_futex, reinterpret_cast<quint32*>(&word), FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
        }

        // Idle priority where the system allows it, else the lowest nice value: either only
        // lowers this thread.
        void lowerThisThread()
        {
            const sched_param none {};
            if (::pthread_setschedparam(::pthread_self(), SCHED_IDLE, &none) != 0)
                ::setpriority(PRIO_PROCESS, ::gettid(), 19);
        }
    }

    struct HashingPace::Counts
    {
        Counts(std::chrono::milliseconds limit, bool withPacer)
            : limit(limit), withPacer(withPacer), given(limit > std::chrono::milliseconds::zero() ? 0 : kReleased)
        {
        }

        const std::chrono::milliseconds limit;
        const bool withPacer;
        // Steps that asked for a token; the pacer sleeps on it.
        Word asked { 0 };
        // Tokens given; the steps sleep on it.
        Word given;
        // When the limit passes: set once, by the first step, which then starts the pacer; the
        // clock's count, 0 before the first step.
        std::atomic<Clock::rep> deadline { 0 };

        Clock::duration left() const
        {
            return Clock::time_point(Clock::duration(deadline.load(std::memory_order_acquire))) - Clock::now();
        }

        bool released() const { return given.load(std::memory_order_acquire) & kReleased; }

        // Every step that waits sees it at once; a pacer asleep too.
        void release()
        {
            given.fetch_or(kReleased, std::memory_order_acq_rel);
            wakeAll(given);
            asked.fetch_or(kReleased, std::memory_order_acq_rel);
            wakeAll(asked);
        }

        // As many tokens as steps have asked for.
        void give()
        {
            const quint32 wanted = countOf(asked.load(std::memory_order_acquire));
            quint32 word = given.load(std::memory_order_relaxed);
            // Only ever forward, should two give at once.
            while (!(word & kReleased) && passed(wanted, countOf(word))
                   && !given.compare_exchange_weak(word, wanted, std::memory_order_acq_rel))
            {
            }
            wakeAll(given);
        }

        // Takes a ticket: the token it waits for.
        quint32 ask()
        {
            quint32 word = asked.load(std::memory_order_relaxed);
            while (
                !asked.compare_exchange_weak(word, (word & kReleased) | countOf(word + 1), std::memory_order_acq_rel))
            {
            }
            wakeAll(asked);
            return countOf(word);
        }

        // Whether the token of `ticket` has been given: the count has passed it (counts never lag
        // half their range behind).
        static bool passed(quint32 givenWord, quint32 ticket)
        {
            return countOf(countOf(givenWord) - ticket - 1) < kCount / 2;
        }

        // The pacer's thread: gives the tokens asked for each time it gets a core, until released
        // or the limit.
        static void pace(const std::shared_ptr<Counts>& counts)
        {
            Vestiq::Platform::useSignalStack();
            ::prctl(PR_SET_NAME, PacerName);
            lowerThisThread();
            for (;;)
            {
                const quint32 seen = counts->asked.load(std::memory_order_acquire);
                if ((seen & kReleased) || counts->released())
                    return;
                if (countOf(seen) != countOf(counts->given.load(std::memory_order_acquire)))
                {
                    counts->give();
                    continue;
                }
                const Clock::duration left = counts->left();
                if (left <= Clock::duration::zero())
                {
                    counts->release();
                    return;
                }
                sleepOn(counts->asked, seen, left);
            }
        }
    };

    HashingPace::HashingPace() : HashingPace(std::chrono::milliseconds::zero()) {}

    HashingPace::HashingPace(std::chrono::milliseconds limit) : m_counts(std::make_shared<Counts>(limit, true)) {}

    HashingPace::HashingPace(std::chrono::milliseconds limit, WithoutPacer)
        : m_counts(std::make_shared<Counts>(limit, false))
    {
    }

    HashingPace::~HashingPace() { release(); }

    const HashingPace& HashingPace::unpaced()
    {
        // Never destroyed: a step may come from a thread that outlives every static object.
        static const HashingPace* const pace = new HashingPace();
        return *pace;
    }

    void HashingPace::step() const
    {
        Counts& counts = *m_counts;
        if (counts.released())
            return;
        Clock::rep unset = 0;
        if (counts.deadline.compare_exchange_strong(unset, (Clock::now() + counts.limit).time_since_epoch().count(),
                                                    std::memory_order_acq_rel)
            && counts.withPacer)
        {
            try
            {
                std::thread([shared = m_counts] { Counts::pace(shared); }).detach();
            }
            catch (const std::system_error&)
            {
                // No thread to be had: the steps go at once rather than at the limit.
                counts.release();
            }
        }
        const quint32 ticket = counts.ask();
        for (;;)
        {
            const quint32 word = counts.given.load(std::memory_order_acquire);
            if ((word & kReleased) || Counts::passed(word, ticket))
                return;
            // Waits for no pacer beyond the limit, however busy the machine keeps it.
            const Clock::duration left = counts.left();
            if (left <= Clock::duration::zero())
            {
                counts.release();
                return;
            }
            sleepOn(counts.given, word, left);
        }
    }

    void HashingPace::release() { m_counts->release(); }

    bool HashingPace::released() const { return m_counts->released(); }

    void HashingPace::give() { m_counts->give(); }
}
