// Holds the GUI thread right after two seeks of the media back end: one at a new speed, and the
// rewind at the end of the media (a seek that leaves nothing to play, then one to the start). A
// loaded machine deschedules the GUI thread so, and the frame that the back end then hands over is
// dropped unseen. It replaces GStreamer's gst_element_seek() in the process: preloaded
// (LD_PRELOAD) into the player, it holds for ZELVAR_SLOW_SEEKS_MS milliseconds; built into a test
// executable that exports it, slow_seeks_hold() sets the hold.
#define _GNU_SOURCE
#include "slow_seeks.h"

#include <dlfcn.h>
#include <stdatomic.h>
#include <stdbool.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

// GStreamer's own declaration, its enumerations passed as the ints they are: nothing here needs
// GStreamer's headers.
typedef int (*SeekFunction)(void*, double, int, int, int, int64_t, int, int64_t);

// -1 until the environment has been read.
static atomic_long holdMs = -1;
// GUI thread only: the speed of the last seek, and whether that seek left nothing to play.
static double lastRate = 1.0;
static bool atTheEnd = false;

void slow_seeks_hold(long milliseconds) { atomic_store(&holdMs, milliseconds); }

static SeekFunction gstreamerSeek(void)
{
    // GStreamer is loaded with Qt's media plugin, before its first seek.
    static SeekFunction function = NULL;
    if (!function)
        function = (SeekFunction)dlsym(dlopen("libgstreamer-1.0.so.0", RTLD_NOW | RTLD_NOLOAD), "gst_element_seek");
    return function;
}

static long hold(void)
{
    long unread = -1;
    const char* fromEnvironment = getenv("ZELVAR_SLOW_SEEKS_MS");
    atomic_compare_exchange_strong(&holdMs, &unread, fromEnvironment ? atol(fromEnvironment) : 0);
    return atomic_load(&holdMs);
}

int gst_element_seek(void* element, double rate, int format, int flags, int startType, int64_t start, int stopType,
                     int64_t stop)
{
    const int sought = gstreamerSeek()(element, rate, format, flags, startType, start, stopType, stop);
    if (gettid() != getpid())
        return sought;
    const bool newSpeed = rate != lastRate;
    const bool rewind = atTheEnd && start == 0;
    lastRate = rate;
    atTheEnd = start == stop;
    const long held = hold();
    if ((newSpeed || rewind) && held > 0)
    {
        const struct timespec pause = { held / 1000, (held % 1000) * 1000000 };
        nanosleep(&pause, NULL);
    }
    return sought;
}
