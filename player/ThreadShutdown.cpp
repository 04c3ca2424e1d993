#include "ThreadShutdown.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QThread>

namespace Vestiq
{
    void finishThread(QThread* thread, std::chrono::milliseconds timeout)
    {
        if (thread->wait(QDeadlineTimer(timeout)))
        {
            delete thread;
            return;
        }
        qWarning() << "Thread" << thread->objectName() << "did not stop within" << timeout.count()
                   << "ms; left running";
        QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    }
}
