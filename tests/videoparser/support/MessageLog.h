#pragma once

#include <QMutex>
#include <QStringList>

// Records the messages of the "default" logging category, from any thread, as
// "debug: text" or "info: text", while it lives.
class MessageLog
{
public:
    MessageLog()
    {
        active = this;
        previous = qInstallMessageHandler(&record);
    }
    ~MessageLog()
    {
        qInstallMessageHandler(previous);
        active = nullptr;
    }
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    QStringList lines() const
    {
        QMutexLocker locker(&mutex);
        return recorded;
    }

    void clear()
    {
        QMutexLocker locker(&mutex);
        recorded.clear();
    }

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (!active || qstrcmp(context.category, "default") != 0)
            return;
        const char* level = type == QtDebugMsg ? "debug" : type == QtInfoMsg ? "info" : "other";
        QMutexLocker locker(&active->mutex);
        active->recorded.append(QStringLiteral("%1: %2").arg(QLatin1String(level), message));
    }

    static inline MessageLog* active = nullptr;
    QtMessageHandler previous = nullptr;
    mutable QMutex mutex;
    QStringList recorded;
};
