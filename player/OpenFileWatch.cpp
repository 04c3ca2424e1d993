#include "OpenFileWatch.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>

#include <array>
#include <cerrno>

#include <sys/inotify.h>
#include <unistd.h>

namespace Vestiq
{
    namespace
    {
        // Often enough that a change nothing else reports is seen within a second.
        constexpr std::chrono::milliseconds kCompareInterval { 1000 };

        // The process's lease breaks, which every watch hears. A descriptor may have only one
        // notifier on a thread, so they share it; the first receiver, connected before any watch,
        // empties the pipe.
        QSocketNotifier* leaseBreakNotifier()
        {
            static QPointer<QSocketNotifier> notifier;
            const int notices = Platform::ReadLeases::breakNotices();
            if (notifier || notices < 0 || !QCoreApplication::instance())
                return notifier;
            notifier = new QSocketNotifier(notices, QSocketNotifier::Read, QCoreApplication::instance());
            QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notices] {
                std::array<char, 64> drained;
                while (::read(notices, drained.data(), drained.size()) > 0)
                    continue;
            });
            return notifier;
        }
    }

    OpenFileWatch::OpenFileWatch(std::chrono::milliseconds quietTime, QObject* parent) : QObject(parent)
    {
        m_quiet.setSingleShot(true);
        m_quiet.setInterval(quietTime);
        connect(&m_quiet, &QTimer::timeout, this, &OpenFileWatch::quietened);
        m_compare.setInterval(kCompareInterval);
        connect(&m_compare, &QTimer::timeout, this, &OpenFileWatch::compare);
        if (QSocketNotifier* breaks = leaseBreakNotifier())
            connect(breaks, &QSocketNotifier::activated, this, &OpenFileWatch::takeLeaseBreaks);
        m_inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_inotify < 0)
        {
            qWarning() << "Changes of the open file cannot be watched with inotify:"
                       << qUtf8Printable(qt_error_string(errno)) << "- its state is compared every second instead";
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

    void OpenFileWatch::watch(const TavroParser::OpenVideoFile& file, const TavroParser::VerdictBasis& basis)
    {
        m_basis = basis;
        m_lease = basis.lease;
        m_seen = basis.state;
        if (file == m_file)
            return;
        m_file = file;
        m_mode = Mode::Quiet;
        m_quiet.stop();
        m_compare.stop();
        if (m_watch >= 0)
            ::inotify_rm_watch(m_inotify, m_watch);
        m_watch = -1;
        m_storage = {};
        if (!file.isOpen())
            return;
        m_storage = file.storage();
        m_compare.start();
        if (m_inotify < 0)
            return;
        // The descriptor's entry leads to the open file itself, wherever its path now leads. A
        // write and a cut (truncate) both count as a modification.
        m_watch = ::inotify_add_watch(m_inotify, QFile::encodeName(file.readerPath()).constData(), IN_MODIFY);
        if (m_watch < 0)
            qWarning() << "Changes of" << file.path()
                       << "cannot be watched with inotify:" << qUtf8Printable(qt_error_string(errno))
                       << "- its state is compared every second instead";
    }

    bool OpenFileWatch::vouches(bool forAVerdict)
    {
        if (!m_file.isOpen())
            return true;
        if (m_mode != Mode::Quiet)
            return false;
        if (!m_basis.unchanged(m_file))
            seen(Change::Written);
        else if (forAVerdict && !m_basis.holds(m_file))
            seen(Change::HeldOpenForWriting);
        else
            return true;
        return false;
    }

    TavroParser::VerificationRecord::Watch OpenFileWatch::coverage() const
    {
        if (!m_file.isOpen())
            return {};
        TavroParser::VerificationRecord::Watch watch = TavroParser::watchOfOpenFile(m_lease, m_storage);
        watch.afterCheck = true;
        watch.inotify = m_watch >= 0;
        return watch;
    }

    // Events of a file watched before are read and dropped: its watch is gone, and a new watch
    // has a descriptor of its own.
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
        if (changed)
            seen(Change::Written);
    }

    // Some lease of the process broke: this file's, when the one it held is gone.
    void OpenFileWatch::takeLeaseBreaks()
    {
        if (m_lease.outcome != Platform::ReadLeases::Lease::Held || m_file.holdsReadLease(m_lease))
            return;
        m_lease = {};
        seen(Change::Written);
    }

    void OpenFileWatch::compare()
    {
        // A break whose notice was lost (the pipe could not be made) is found here.
        takeLeaseBreaks();
        const std::optional<TavroParser::FileState> now = m_file.state();
        const bool leaseHeld = m_lease.outcome == Platform::ReadLeases::Lease::Held;
        if (!TavroParser::sameBytes(m_seen, now, leaseHeld))
            seen(Change::Written);
        m_seen = now;
        if (m_mode == Mode::WaitingForWriter)
            quietened();
    }

    void OpenFileWatch::seen(Change change)
    {
        const bool wasQuiet = m_mode == Mode::Quiet;
        m_mode = Mode::Changing;
        m_quiet.start();
        if (wasQuiet)
            emit changing(change);
    }

    // A writer that still holds the file may write at any moment, unseen: the file counts as
    // settled only once the lease can be had again. The lease taken here is the file's from now
    // on, until the next run takes its own.
    void OpenFileWatch::quietened()
    {
        const Platform::ReadLeases::Lease lease = m_file.takeReadLease();
        if (lease.outcome == Platform::ReadLeases::Lease::WriterOpen)
        {
            if (m_mode != Mode::WaitingForWriter)
            {
                m_mode = Mode::WaitingForWriter;
                emit writerHolds();
            }
            return;
        }
        m_lease = lease;
        m_mode = Mode::Quiet;
        emit settled();
    }
}
