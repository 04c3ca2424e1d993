#pragma once

#include <chrono>

namespace Vestiq
{
    // Hashing a large file at full pace while the media player loads it slows the first frame
    // down, and waiting for the media player makes the verdict as much later as it takes: a run
    // hashes from the start, but only on the cores that nothing else wants (TavroParser::
    // HashingPace), until the media player has loaded the file or given up on it, and at most this
    // long from its first step, should the back end never answer. The facade releases the run it
    // holds, the start-up run included once it has taken it over, and every file it opens.
    inline constexpr std::chrono::milliseconds kHashingHold { 2000 };
}
