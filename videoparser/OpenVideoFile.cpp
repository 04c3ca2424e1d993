#include "OpenVideoFile.h"

#include <QFile>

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
        Descriptor(QString openedPath, int openedDescriptor) : path(std::move(openedPath)), descriptor(openedDescriptor)
        {
        }
        ~Descriptor() { ::close(descriptor); }
        Descriptor(const Descriptor&) = delete;
        Descriptor& operator=(const Descriptor&) = delete;

        const QString path;
        const int descriptor;
    };

    OpenVideoFile::OpenVideoFile(std::shared_ptr<const Descriptor> descriptor) : m_descriptor(std::move(descriptor)) {}

    OpenVideoFile OpenVideoFile::open(const QString& path)
    {
        // Without O_NONBLOCK the open of a named pipe waits for a writer; a regular file ignores it.
        const int descriptor =
            ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (descriptor < 0)
            throw std::system_error(errno, std::generic_category());
        auto opened = std::make_shared<const Descriptor>(path, descriptor);
        struct stat status = {};
        if (::fstat(descriptor, &status) != 0)
            throw std::system_error(errno, std::generic_category());
        if (!S_ISREG(status.st_mode))
            throw std::runtime_error("Not a regular file");
        return OpenVideoFile(std::move(opened));
    }

    QString OpenVideoFile::path() const { return m_descriptor ? m_descriptor->path : QString(); }

    QString OpenVideoFile::readerPath() const
    {
        return m_descriptor ? QStringLiteral("/proc/self/fd/%1").arg(m_descriptor->descriptor) : QString();
    }

    QUrl OpenVideoFile::url() const { return m_descriptor ? QUrl::fromLocalFile(readerPath()) : QUrl(); }
}
