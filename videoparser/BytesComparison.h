#pragma once

#include "OpenVideoFile.h"

#include <QByteArray>
#include <QFuture>

#include <atomic>
#include <memory>

namespace TavroParser
{
    // Reads all of an open file's bytes again and tells whether they are still those whose
    // SHA-256 its record gives: the one sure sign of a write through a shared mapping where no
    // read lease is held and the file system dates no such write (tmpfs; overlayfs, whose layer
    // beneath may be written past it). It costs a read of the whole file, so only such files pay it.
    //
    // Threads: start from any; the comparison runs on a thread of the verifier's own pool kept
    // for comparisons at the lowest scheduling priority, so that the picture and the verifier's
    // own runs go first. Its outcome arrives as the future's one result: whoever asked may be
    // gone by then, and a watcher of the future goes with it.
    class BytesComparison
    {
    public:
        enum class Outcome
        {
            Same,
            Differs,
            // A read failed, or the comparison was let go: nothing is known.
            Unknown,
        };

        // Compares the file's bytes with `sha256`; `letGo` stops the reading at its next block.
        static QFuture<Outcome> start(const OpenVideoFile& file, const QByteArray& sha256,
                                      std::shared_ptr<const std::atomic<bool>> letGo);
        // Compares now, on the caller's thread.
        static Outcome compare(const OpenVideoFile& file, const QByteArray& sha256, const std::atomic<bool>& letGo);
    };
}
