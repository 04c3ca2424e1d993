/*
 * Ends threads within a bounded wait and keeps weak pointers to those that overran it, so that the
 * program's end can ask whether they still run. The list has no lock.
 */
#include "ThreadShutdown.h"

#include "MediaPlayerRelease.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QList>
#include <QPointer>
#include <QThread>

#include <videoparser/VideoParser.h>

#include <algorithm>

namespace Vestiq
{
    namespace
    {
        // Each goes from the list when it deletes itself.
        QList<QPointer<QThread>>& threadsLeft()
        {
            static QList<QPointer<QThread>> left;
            return left;
        }
    }

    void finishThread(QThread* thread, std::chrono::milliseconds timeout)
    {
        // Also true at once for a thread that never started or has already finished.
        if (thread->wait(QDeadlineTimer(timeout)))
        {
            delete thread;
            return;
        }
        qWarning() << "Thread" << thread->objectName() << "did not stop within" << timeout.count()
                   << "ms; left running";
        // Threads that deleted themselves since the last overrun left null entries behind.
        threadsLeft().removeAll(nullptr);
        threadsLeft().append(thread);
        // The thread object lives with its creator, so the deletion waits for that thread's event
        // loop.
        QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    }

    bool threadLeftRunning()
    {
        // A finished thread still awaiting its deletion does not count.
        return std::any_of(threadsLeft().cbegin(), threadsLeft().cend(),
                           [](const QPointer<QThread>& thread) { return thread && thread->isRunning(); });
    }

    bool workLeftRunning()
    {
        // Counts any active run in the pool, not only those let go.
        return TavroParser::VideoParser::runPool().activeThreadCount() > 0 || threadLeftRunning()
            || MediaPlayerRelease::stillStopping();
    }
}
