#pragma once

namespace Vestiq::Platform
{
    // Gives the calling thread a stack of its own for signal handlers, from the first call until
    // the thread ends; later calls on the same thread do nothing. A thread whose stack overflows
    // is stopped by a fault that no handler could take on that stack: with this one, the fatal
    // path still runs and says why the player ended. A thread that has such a stack already (a
    // sanitizer's) keeps it.
    //
    // Every thread the player starts calls it first (sigaltstack is per thread): the main thread,
    // the runs' pool, the hash's read-ahead, the previews, the screenshots, the reports and the
    // log's flusher.
    void useSignalStack();
}
