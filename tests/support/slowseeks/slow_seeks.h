#pragma once

#include <stdint.h>

#ifdef __cplusplus
#define SLOW_SEEKS_API extern "C"
#else
#define SLOW_SEEKS_API
#endif

// How long the GUI thread is held after a seek at a new speed and after the rewind at the end of
// the media; 0 holds it not at all. Threads: any.
SLOW_SEEKS_API void slow_seeks_hold(long milliseconds);

SLOW_SEEKS_API int gst_element_seek(void* element, double rate, int format, int flags, int startType, int64_t start,
                                    int stopType, int64_t stop);
