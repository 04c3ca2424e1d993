#include "HeapArenas.h"

#include <malloc.h>

namespace Vestiq::Platform
{
    namespace
    {
        // The main heap and one other: the player's GUI and render threads, its decoders and its
        // readers take their blocks from these two. One heap for all was no smaller 6 s after two
        // previews, and would put every thread on the same lock.
        constexpr int kHeaps = 2;
    }

    void shareHeapArenas() { mallopt(M_ARENA_MAX, kHeaps); }
}
