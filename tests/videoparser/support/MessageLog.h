/*
 * Swaps in a Qt message handler for as long as an object lives and collects what arrives. Qt calls
 * a plain function with no user data, so the handler reaches the object through a static pointer,
 * and only one log may live at a time. Messages are not passed on to the previous handler. The
 * mutex guards the list, as one thread may log while another reads it.
 */
#pragma once

#include <QMutex>
#include <QStringList>

// Records the messages of the "default" logging category, from any thread, as
// "debug: text", "info: text" or "warning: text", while it lives.
class MessageLog
{
public:
    MessageLog()
    {
        m_active = this;
        m_previous = qInstallMessageHandler(&record);
    }
    ~MessageLog()
    {
        // The handler goes before the pointer it reads is cleared.
        qInstallMessageHandler(m_previous);
        m_active = nullptr;
    }
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    QStringList lines() const
    {
        QMutexLocker locker(&m_mutex);
        return m_recorded;
    }

    void clear()
    {
        QMutexLocker locker(&m_mutex);
        m_recorded.clear();
    }

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (!m_active || qstrcmp(context.category, "default") != 0)
            return;
        const char* level = type == QtDebugMsg ? "debug"
            : type == QtInfoMsg                ? "info"
            : type == QtWarningMsg             ? "warning"
                                               : "other";
        QMutexLocker locker(&m_active->m_mutex);
        m_active->m_recorded.append(QStringLiteral("%1: %2").arg(QLatin1String(level), message));
    }

    static inline MessageLog* m_active = nullptr;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_recorded;
};
