#pragma once

#include <QString>

// While it exists, the media back end's reads of one file wait, as on a disk that stopped
// answering, until release(); the video parser's reads of the same file go on, unless every
// reader is stalled. Reads of the main thread always go on. It replaces read() for the whole test
// process, whose executable exports the replacement: GStreamer's file reader calls read() of
// whatever the process provides, and is told from the parser by the library that calls. The file
// is its inode: every hard link to it is stalled too.
//
// Threads: made, released and destroyed on one thread; at most one at a time.
class StalledReads
{
public:
    enum class Readers
    {
        MediaBackEnd,
        All,
    };

    explicit StalledReads(const QString& path, Readers readers = Readers::MediaBackEnd);
    // Releases the reads still waiting.
    ~StalledReads();
    StalledReads(const StalledReads&) = delete;
    StalledReads& operator=(const StalledReads&) = delete;

    // Lets every read go, the waiting ones and those to come.
    static void release();
    // How many reads have waited so far.
    static int heldReads();
};
