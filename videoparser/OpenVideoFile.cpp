/*
 * Opens a file once, checks through the descriptor that it is a regular file with an end to seek
 * to, and shares that descriptor among copies. Both public ways to open meet in the private one,
 * which gives the descriptor an owner before the checks that may throw. Later questions about
 * state, storage and leases go to the descriptor rather than the path, and get an empty or false
 * answer without a file.
 */
#include "OpenVideoFile.h"

#include "FileNames.h"

#include <QDebug>
#include <QFile>

#include <atomic>
#include <cerrno>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TavroParser
{
    struct OpenVideoFile::Descriptor
    {
        Descriptor(QByteArray openedBytes, QString openedPath, int openedDescriptor)
            : bytes(std::move(openedBytes)), path(std::move(openedPath)), descriptor(openedDescriptor)
        {
        }
        ~Descriptor()
        {
            // Before the close: once closed, the number may be given to the next file opened on
            // another thread, and forgetting it then would hit that file's lease.
            Vestiq::Platform::ReadLeases::forget(descriptor);
            ::close(descriptor);
        }
        // A copy would close the same number twice.
        Descriptor(const Descriptor&) = delete;
        Descriptor& operator=(const Descriptor&) = delete;

        const QByteArray bytes;
        const QString path;
        const int descriptor;
        // The file's every reading takes a lease: that none can be had is said once.
        mutable std::atomic<bool> leaseRefusalSaid { false };
    };

    OpenVideoFile::OpenVideoFile(std::shared_ptr<const Descriptor> descriptor) : m_descriptor(std::move(descriptor)) {}

    OpenVideoFile OpenVideoFile::open(const QString& path) { return open(QFile::encodeName(path), path); }

    // The bytes are opened as given and the text is only for show: encoded again, a U+FFFD would
    // name another file.
    OpenVideoFile OpenVideoFile::openEncoded(const QByteArray& path) { return open(path, nameFromBytes(path)); }

    OpenVideoFile OpenVideoFile::open(const QByteArray& encodedPath, QString shownPath)
    {
        // Without O_NONBLOCK the open of a named pipe waits for a writer; a regular file ignores it.
        const int descriptor = ::open(encodedPath.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (descriptor < 0)
            throw std::system_error(errno, std::generic_category());
        // From here on the owner closes the descriptor when a check below throws. The errno is
        // read into the exception before that close can change it.
        auto opened = std::make_shared<const Descriptor>(encodedPath, std::move(shownPath), descriptor);
        struct stat status = {};
        if (::fstat(descriptor, &status) != 0)
            throw std::system_error(errno, std::generic_category());
        if (!S_ISREG(status.st_mode))
            throw NotRegularFile(NotRegularFile::kindOf(status.st_mode).toStdString());
        // The descriptor's own position goes back to the start, where a reader expects it.
        if (::lseek(descriptor, 0, SEEK_END) < 0 || ::lseek(descriptor, 0, SEEK_SET) < 0)
            throw NotRegularFile("a file that the system makes up as it is read");
        return OpenVideoFile(std::move(opened));
    }

    QString NotRegularFile::kindOf(mode_t mode)
    {
        if (S_ISREG(mode))
            return {};
        if (S_ISDIR(mode))
            return QStringLiteral("a folder");
        if (S_ISFIFO(mode))
            return QStringLiteral("a named pipe");
        if (S_ISSOCK(mode))
            return QStringLiteral("a socket");
        if (S_ISCHR(mode) || S_ISBLK(mode))
            return QStringLiteral("a device");
        return QStringLiteral("a special file");
    }

    QString OpenVideoFile::path() const { return m_descriptor ? m_descriptor->path : QString(); }

    QByteArray OpenVideoFile::pathBytes() const { return m_descriptor ? m_descriptor->bytes : QByteArray(); }

    QString OpenVideoFile::readerPath() const
    {
        // Descriptor 7 gives /proc/self/fd/7. The name means this file only while a copy keeps the
        // descriptor open, as the number may be reused afterwards.
        return m_descriptor ? QStringLiteral("/proc/self/fd/%1").arg(m_descriptor->descriptor) : QString();
    }

    Vestiq::Platform::FileStorage OpenVideoFile::storage() const
    {
        return m_descriptor ? Vestiq::Platform::storageOf(QFile::encodeName(readerPath()))
                            : Vestiq::Platform::FileStorage();
    }

    std::optional<FileState> OpenVideoFile::state() const
    {
        struct stat status = {};
        if (!m_descriptor || ::fstat(m_descriptor->descriptor, &status) != 0)
            return std::nullopt;
        constexpr qint64 kNsPerSecond = 1000000000;
        // Times are whole nanoseconds: 2 s and 5 ns make 2000000005. The change time is kept as
        // well, since it moves even when a program sets the modification time back.
        return FileState { status.st_dev, status.st_ino, status.st_size,
                           status.st_mtim.tv_sec * kNsPerSecond + status.st_mtim.tv_nsec,
                           status.st_ctim.tv_sec * kNsPerSecond + status.st_ctim.tv_nsec };
    }

    Vestiq::Platform::ReadLeases::Lease OpenVideoFile::takeReadLease() const
    {
        if (!m_descriptor)
            return {};
        const Vestiq::Platform::ReadLeases::Lease lease = Vestiq::Platform::ReadLeases::take(m_descriptor->descriptor);
        // The exchange returns the old value, so of several threads refused at once just one finds
        // false and logs. The outcome is tested first, so a lease that is had leaves the flag
        // alone.
        if (lease.outcome == Vestiq::Platform::ReadLeases::Lease::Unavailable
            && !m_descriptor->leaseRefusalSaid.exchange(true))
            qWarning() << "A read lease on" << m_descriptor->path
                       << "cannot be had:" << qUtf8Printable(qt_error_string(lease.error))
                       << "- a program holding it open for writing cannot be seen";
        return lease;
    }

    bool OpenVideoFile::holdsReadLease(const Vestiq::Platform::ReadLeases::Lease& lease) const
    {
        return m_descriptor && Vestiq::Platform::ReadLeases::unbroken(m_descriptor->descriptor, lease);
    }
}
