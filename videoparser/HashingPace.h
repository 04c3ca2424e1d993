#pragma once

#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <memory>

namespace TavroParser
{
    // Lets a run read and hash its file from the start without slowing down the first frame of the
    // media player that loads the same file: until released (the media player has loaded the file,
    // or given up on it) or until its limit has passed since the first step, whichever comes first,
    // each step of the reading and hashing (a block read, a block hashed) waits for a token, which a
    // pacer thread at idle priority gives. The system runs that thread only where a core has nothing
    // else to do, so the hashing takes the cores that the media player and the interface leave
    // idle. Once released, every step passes at once and the pacer ends.
    //
    // The threads that read and hash keep their normal priority throughout, and wait for a token
    // holding no lock: a thread lowered to idle priority cannot come back up without a privilege
    // that users lack, and threads at normal priority that waited for work held by such a thread
    // made the verdict come later on a busy machine. The pacer holds no lock either: the tokens are
    // counts in atomic words that the steps sleep on, so a pacer kept off the cores holds up no
    // more than the tokens it has not given, and a step still waiting at the limit goes on its own.
    //
    // Threads: step(), release() and released() from any thread; the pace outlives every step
    // under way. The pacer is a thread of its own, which shares only the counts with the pace and
    // ends on its own once it is released, also after the pace has gone.
    class HashingPace
    {
    public:
        // Released from the start: no step waits, and there is no pacer.
        HashingPace();
        // Paced until release() or until `limit` has passed since the first step (released from
        // the start when not positive). The pacer starts with the first step.
        explicit HashingPace(std::chrono::milliseconds limit);
        // Paced the same way, but with no pacer: the only tokens are those that give() hands out,
        // as a pacer that never gets a core would give none.
        struct WithoutPacer
        {
        };
        HashingPace(std::chrono::milliseconds limit, WithoutPacer);
        // Released: a step that still waits goes.
        ~HashingPace();
        HashingPace(const HashingPace&) = delete;
        HashingPace& operator=(const HashingPace&) = delete;

        // One released from the start, for reading that no media player waits on.
        static const HashingPace& unpaced();

        // Returns once a step may go: at once when released, else with a token, or at the limit,
        // which then releases the pace.
        void step() const;
        // Every waiting step goes now, every later one at once, and the pacer ends. More than once
        // is harmless.
        void release();
        bool released() const;
        // What the pacer does each time it gets a core: lets every step that waits now go.
        void give();

        // The name that a look at the process's threads knows the pacer by.
        static constexpr const char* PacerName = "hashing pace";

    private:
        struct Counts;

        std::shared_ptr<Counts> m_counts;
    };
}
