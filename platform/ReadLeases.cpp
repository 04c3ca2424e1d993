#include "ReadLeases.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

namespace Vestiq::Platform::ReadLeases
{
    namespace
    {
        // Slots come in blocks of this many; a block is added when every slot is taken, so that
        // any number of files can be read at once: as many as the command line checks together,
        // and runs let go while a stalled disk holds them.
        constexpr int kSlotsPerBlock = 64;

        // One descriptor that holds or held a lease. The handler reads and writes these only
        // through lock-free atomics.
        struct Slot
        {
            std::atomic<int> descriptor { -1 };
            // A lease is held, or about to be: the handler gives up only these.
            std::atomic<bool> held { false };
            std::atomic<quint32> breaks { 0 };
        };
        static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free
                      && std::atomic<quint32>::is_always_lock_free);

        // The handler walks the blocks through their atomic links, so a block is published only
        // once it is whole, and none is ever freed: the handler may be walking it.
        struct SlotBlock
        {
            // Not "slots", which Qt's headers take for a keyword of their own.
            std::array<Slot, kSlotsPerBlock> entries;
            std::atomic<SlotBlock*> next { nullptr };
        };
        static_assert(std::atomic<SlotBlock*>::is_always_lock_free);

        // What the handler reaches: the slots, the notice pipe and the action in place before.
        SlotBlock firstBlock;
        int notices[2] = { -1, -1 };
        struct sigaction previousAction = {};
        // Claims and releases of slots, never taken by the handler.
        std::mutex claims;

        // Where a SIGIO that another process sends goes instead of the action in place before.
        std::atomic<void (*)(int)> sentSignalHandler { nullptr };
        static_assert(std::atomic<void (*)(int)>::is_always_lock_free);

        // Gives up every lease that is breaking; whether one was.
        bool giveUpBreakingLeases()
        {
            bool broke = false;
            for (SlotBlock* block = &firstBlock; block; block = block->next.load())
                for (Slot& slot : block->entries)
                {
                    const int descriptor = slot.descriptor.load();
                    // A lease that is breaking already reads as none.
                    if (descriptor < 0 || !slot.held.load() || ::fcntl(descriptor, F_GETLEASE) != F_UNLCK)
                        continue;
                    ::fcntl(descriptor, F_SETLEASE, F_UNLCK);
                    slot.held.store(false);
                    slot.breaks.fetch_add(1);
                    broke = true;
                }
            return broke;
        }

        // SIGIO is the lease signal, chosen deliberately and set with F_SETSIG on every take:
        // the system falls back to a plain SIGIO whenever it cannot queue a real-time signal, so a
        // process holding leases must handle SIGIO whatever it chooses, and the system forgets the
        // chosen signal when a lease goes. Merged signals are no loss: the handler looks at every
        // lease, not at the descriptor the signal names, and does so for a sent SIGIO too, with
        // which a break may have merged. Only async-signal-safe calls: fcntl, write, sigaction,
        // raise.
        void onSigio(int signalNumber, siginfo_t* info, void* context)
        {
            const int savedErrno = errno;
            if (giveUpBreakingLeases())
            {
                // A full pipe has a notice waiting already.
                const char notice = 1;
                [[maybe_unused]] const auto written = ::write(notices[1], &notice, 1);
            }
            // The system's SIGIO (a lease break: nothing else here asks for O_ASYNC) carries a
            // positive code, POLL_MSG where F_SETSIG chose the signal and SI_KERNEL where it fell
            // back to a plain one, and is this handler's alone. kill, sigqueue and tgkill carry
            // SI_USER, SI_QUEUE and SI_TKILL, 0 or less, and the system lets no other process send
            // a positive one.
            const bool sent = !info || info->si_code <= 0;
            const bool ignored = !(previousAction.sa_flags & SA_SIGINFO) && previousAction.sa_handler == SIG_IGN;
            void (*const handOn)(int) = sentSignalHandler.load();
            if (!sent || ignored)
            {
                // A break, or a signal the process was started ignoring.
            }
            else if (handOn)
                handOn(signalNumber);
            else if ((previousAction.sa_flags & SA_SIGINFO) && previousAction.sa_sigaction)
                previousAction.sa_sigaction(signalNumber, info, context);
            else if (previousAction.sa_handler == SIG_DFL)
            {
                // The default course, which ends the process once this handler returns and the
                // signal is no longer blocked.
                ::sigaction(SIGIO, &previousAction, nullptr);
                ::raise(SIGIO);
            }
            else
                previousAction.sa_handler(signalNumber);
            errno = savedErrno;
        }

        // Before the first lease: a break without the handler would end the process.
        void installHandler()
        {
            [[maybe_unused]] static const bool installed = [] {
                if (::pipe2(notices, O_CLOEXEC | O_NONBLOCK) != 0)
                    notices[0] = notices[1] = -1;
                // Read first, so that the handler never sees it half written.
                ::sigaction(SIGIO, nullptr, &previousAction);
                struct sigaction action = {};
                action.sa_sigaction = onSigio;
                // A writer in this process whose open was interrupted by the break goes on with it.
                action.sa_flags = SA_SIGINFO | SA_RESTART;
                sigemptyset(&action.sa_mask);
                return ::sigaction(SIGIO, &action, nullptr) == 0;
            }();
        }

        // The descriptor's slot, claimed if it has none (in a new block when every slot is taken);
        // none when it has none and `claim` is false.
        Slot* slotOf(int descriptor, bool claim)
        {
            const std::lock_guard lock(claims);
            Slot* free = nullptr;
            SlotBlock* last = nullptr;
            for (SlotBlock* block = &firstBlock; block; block = block->next.load())
            {
                for (Slot& slot : block->entries)
                {
                    if (slot.descriptor.load() == descriptor)
                        return &slot;
                    if (!free && slot.descriptor.load() < 0)
                        free = &slot;
                }
                last = block;
            }
            if (!claim)
                return nullptr;
            if (!free)
            {
                auto* added = new SlotBlock;
                free = &added->entries.front();
                last->next.store(added);
            }
            free->descriptor.store(descriptor);
            return free;
        }
    }

    Lease take(int descriptor)
    {
        installHandler();
        Slot* slot = slotOf(descriptor, true);
        // A break of this descriptor's lease that comes while it is taken is counted: the
        // handler may then have given up the new lease for the one on its way out, so it is
        // taken again.
        constexpr int kAttempts = 3;
        for (int attempt = 0; attempt < kAttempts; ++attempt)
        {
            const quint32 breaks = slot->breaks.load();
            slot->held.store(true);
            ::fcntl(descriptor, F_SETSIG, SIGIO);
            if (::fcntl(descriptor, F_SETLEASE, F_RDLCK) != 0)
            {
                const int error = errno;
                slot->held.store(false);
                return { error == EAGAIN ? Lease::WriterOpen : Lease::Unavailable, error, breaks };
            }
            // The system sends the break to the thread that took the lease, and to nobody once
            // that thread has ended, as a pool thread may: the process takes it instead.
            ::fcntl(descriptor, F_SETOWN, ::getpid());
            if (slot->breaks.load() == breaks)
                return { Lease::Held, 0, breaks };
        }
        // Opened for writing again and again while it was taken: a writer is at work.
        slot->held.store(false);
        ::fcntl(descriptor, F_SETLEASE, F_UNLCK);
        return { Lease::WriterOpen, EAGAIN, slot->breaks.load() };
    }

    bool unbroken(int descriptor, const Lease& lease)
    {
        if (lease.outcome != Lease::Held)
            return false;
        const Slot* slot = slotOf(descriptor, false);
        return slot && slot->breaks.load() == lease.breaks && ::fcntl(descriptor, F_GETLEASE) == F_RDLCK;
    }

    void forget(int descriptor)
    {
        const std::lock_guard lock(claims);
        for (SlotBlock* block = &firstBlock; block; block = block->next.load())
            for (Slot& slot : block->entries)
            {
                if (slot.descriptor.load() != descriptor)
                    continue;
                slot.held.store(false);
                ::fcntl(descriptor, F_SETLEASE, F_UNLCK);
                // A lease of the descriptor number's next file never passes for one of this file.
                slot.breaks.fetch_add(1);
                slot.descriptor.store(-1);
            }
    }

    void passSentSignalsTo(void (*handler)(int))
    {
        installHandler();
        sentSignalHandler.store(handler);
    }

    int breakNotices()
    {
        installHandler();
        return notices[0];
    }
}
