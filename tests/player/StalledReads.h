#pragma once

#include <QString>

// While it exists, the media back end's reads of one file wait, as on a disk that stopped
// answering, until release(); the video parser's reads of the same file, on Qt's pool threads,
// go on. It replaces read() for the whole test process, whose executable exports the
// replacement: GStreamer's file reader calls read() of whatever the process provides.
//
// Threads: made, released and destroyed on one thread; at most one at a time.
class StalledReads
{
public:
    explicit StalledReads(const QString& path);
    // Releases the reads still waiting.
    ~StalledReads();
    StalledReads(const StalledReads&) = delete;
    StalledReads& operator=(const StalledReads&) = delete;

    // Lets every read go, the waiting ones and those to come.
    static void release();
    // How many reads have waited so far.
    static int heldReads();
};
