#pragma once

namespace Vestiq::Platform
{
    // Lets the threads made from now on share two malloc heaps, where glibc gives each new thread
    // a heap of its own up to eight per core. A preview player's decoders run on threads of their
    // own, which end when the player is let go: what they freed stayed at the top of their heaps,
    // which malloc_trim() does not give back (it trims the top of the main heap only), and their
    // heaps waited for threads to come. Shared, what they free lands where the living threads keep
    // allocating, and is trimmed with it.
    //
    // Call once, at start-up, before the threads it concerns are made; any thread.
    void shareHeapArenas();
}
