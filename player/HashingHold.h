#pragma once

#include <chrono>

namespace Vestiq
{
    // Hashing a large file while the media player loads it slows the first frame down: a run
    // waits until the media player has loaded the file or given up on it, and at most this long,
    // should the back end never answer. The facade releases the run it holds, the start-up run
    // included once it has taken it over.
    inline constexpr std::chrono::milliseconds kHashingHold { 2000 };
}
