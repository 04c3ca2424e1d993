#pragma once

#include <QtGlobal>

namespace Vestiq::Platform
{
    // Read leases on open files (fcntl F_SETLEASE, F_RDLCK): the system grants one only while
    // nobody holds the file open for writing or mapped writable, and breaks it the moment anyone
    // opens the file for writing or cuts it. That is the one sure sign of a writer: a write
    // through a shared mapping raises no inotify event, and dates the file only when it dirties a
    // page that was clean.
    //
    // A break sends SIGIO to the process. Its handler gives the broken leases up at once, since
    // the system holds the writer's open until then (up to /proc/sys/fs/lease-break-time, 45 s by
    // default): nobody ever waits for the player. It counts the break and wakes whoever watches
    // breakNotices(). A SIGIO that another process sends goes where passSentSignalsTo() says, or
    // else takes the course it had before, the handler in place before the first lease was taken
    // (the default ends the process); one that the process was started with ignored stays
    // ignored. A break never reaches either.
    //
    // Threads: any. Leases belong to the open file and the process, not to a thread.
    namespace ReadLeases
    {
        struct Lease
        {
            enum Outcome
            {
                // Held from the take on, until breaks() moves.
                Held,
                // Refused: somebody holds the file open for writing or mapped writable.
                WriterOpen,
                // None can be had: a file of another owner, a file system without leases.
                Unavailable,
            };

            Outcome outcome = Unavailable;
            // The system's reason where none can be had.
            int error = 0;
            // The breaks of the descriptor's leases counted when this one was taken.
            quint32 breaks = 0;
        };

        // Takes a read lease on a descriptor open for reading only; taking it again while it is
        // held keeps it.
        Lease take(int descriptor);
        // Whether the lease is held still, with no break since it was taken.
        bool unbroken(int descriptor, const Lease& lease);
        // Gives the descriptor's lease up before the descriptor is closed.
        void forget(int descriptor);
        // From now on, a SIGIO that another process sends calls `handler` (async-signal-safe) in
        // place of the course it had before. Sets the lease handler up if no lease has yet.
        void passSentSignalsTo(void (*handler)(int signalNumber));
        // Becomes readable after each break (one byte or more); never blocks. For an event loop
        // to watch: whoever reads it learns only that some lease broke.
        int breakNotices();
    }
}
