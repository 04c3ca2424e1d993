#include "OpenFileWatch.h"

#include <QDebug>
#include <QFile>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <cstring>

#include <sys/inotify.h>
#include <unistd.h>

namespace Vestiq
{
    OpenFileWatch::OpenFileWatch(std::chrono::milliseconds quietTime, QObject* parent) : QObject(parent)
    {
        m_quiet.setSingleShot(true);
        m_quiet.setInterval(quietTime);
        connect(&m_quiet, &QTimer::timeout, this, &OpenFileWatch::settled);
        m_inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_inotify < 0)
        {
            qWarning() << "Changes of the open file cannot be watched:" << std::strerror(errno);
            return;
        }
        m_events = new QSocketNotifier(m_inotify, QSocketNotifier::Read, this);
        connect(m_events, &QSocketNotifier::activated, this, &OpenFileWatch::takeEvents);
    }

    OpenFileWatch::~OpenFileWatch()
    {
        // The notifier goes before its descriptor, which the event loop would otherwise still poll.
        delete m_events;
        if (m_inotify >= 0)
            ::close(m_inotify);
    }

    void OpenFileWatch::watch(const TavroParser::OpenVideoFile& file)
    {
        m_quiet.stop();
        if (m_watch >= 0)
            ::inotify_rm_watch(m_inotify, m_watch);
        m_watch = -1;
        if (m_inotify < 0 || !file.isOpen())
            return;
        // The descriptor's entry leads to the open file itself, wherever its path now leads. A
        // write and a cut (truncate) both count as a modification.
        m_watch = ::inotify_add_watch(m_inotify, QFile::encodeName(file.readerPath()).constData(), IN_MODIFY);
        if (m_watch < 0)
            qWarning() << "Changes of" << file.path() << "cannot be watched:" << std::strerror(errno);
    }

    // Events of a file watched before are read and dropped: its watch is gone.
    void OpenFileWatch::takeEvents()
    {
        alignas(inotify_event) std::array<char, 4096> buffer;
        bool changed = false;
        for (;;)
        {
            const ssize_t count = ::read(m_inotify, buffer.data(), buffer.size());
            if (count <= 0)
                break;
            for (ssize_t at = 0; at < count;)
            {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
                changed = changed || (m_watch >= 0 && event->wd == m_watch && (event->mask & IN_MODIFY));
                at += ssize_t(sizeof(inotify_event)) + ssize_t(event->len);
            }
        }
        if (!changed)
            return;
        const bool wasQuiet = !m_quiet.isActive();
        m_quiet.start();
        if (wasQuiet)
            emit changing();
    }
}
