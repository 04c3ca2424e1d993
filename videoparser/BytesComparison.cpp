#include "BytesComparison.h"

#include "FileDigest.h"
#include "RunPool.h"

#include <QPromise>

#include <sys/resource.h>
#include <unistd.h>

namespace TavroParser
{
    namespace
    {
        // Its threads keep the lowest priority for good: an unprivileged thread cannot raise its
        // priority again, so they serve nothing else. One comparison at a time per open file; a
        // comparison held by a stalled disk keeps its thread, and the next one gets another.
        RunPool& comparisonPool()
        {
            // Never destroyed, so never waited for, as the verifier's own runs.
            static RunPool* const pool = new RunPool(2);
            return *pool;
        }

        // The priority belongs to the thread, and threads it starts (the read-ahead) take it. The
        // lowest already, it stays so.
        void lowerThisThread() { ::setpriority(PRIO_PROCESS, ::gettid(), 19); }
    }

    QFuture<BytesComparison::Outcome> BytesComparison::start(const OpenVideoFile& file, const QByteArray& sha256,
                                                             std::shared_ptr<const std::atomic<bool>> letGo)
    {
        RunPool& pool = comparisonPool();
        if (pool.activeThreadCount() >= pool.maxThreadCount())
            pool.setMaxThreadCount(pool.activeThreadCount() + 1);
        auto promise = std::make_shared<QPromise<Outcome>>();
        promise->start();
        QFuture<Outcome> future = promise->future();
        pool.start([promise, file, sha256, letGo = std::move(letGo)] {
            lowerThisThread();
            promise->addResult(compare(file, sha256, *letGo));
            promise->finish();
        });
        return future;
    }

    BytesComparison::Outcome BytesComparison::compare(const OpenVideoFile& file, const QByteArray& sha256,
                                                      const std::atomic<bool>& letGo)
    {
        if (!file.isOpen() || sha256.isEmpty())
            return Outcome::Unknown;
        FileDigest digest;
        if (!digest.complete(file, [&letGo] { return letGo.load(); }))
            return Outcome::Unknown;
        return digest.result() == sha256 ? Outcome::Same : Outcome::Differs;
    }
}
