#pragma once

#include <malloc.h>

namespace TavroParser
{
    // Hands the heap's free memory back to the system when it goes. A box tree of millions of
    // boxes is millions of small blocks; glibc keeps them once they are freed, so a file that was
    // refused or closed would leave the player gigabytes larger than before it.
    class FreedHeapReturn
    {
    public:
        FreedHeapReturn() = default;
        ~FreedHeapReturn() { malloc_trim(0); }
        FreedHeapReturn(const FreedHeapReturn&) = delete;
        FreedHeapReturn& operator=(const FreedHeapReturn&) = delete;
    };
}
