#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <chrono>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// Another program's shared, writable mapping of a whole file, as an editor or a database keeps
// one: what it writes there reaches the file without a write call, so inotify reports nothing,
// and only the first write to a page not yet written back dates the file.
class SharedMapping
{
public:
    explicit SharedMapping(const QString& path)
    {
        QElapsedTimer opening;
        opening.start();
        m_descriptor = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
        m_openingTook = std::chrono::milliseconds(opening.elapsed());
        struct stat status = {};
        if (m_descriptor < 0 || ::fstat(m_descriptor, &status) != 0 || status.st_size == 0)
            return;
        void* bytes =
            ::mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ | PROT_WRITE, MAP_SHARED, m_descriptor, 0);
        if (bytes == MAP_FAILED)
            return;
        m_bytes = static_cast<char*>(bytes);
        m_size = status.st_size;
    }

    // Unmaps and closes: from then on nobody can write to the file through it.
    ~SharedMapping()
    {
        if (m_bytes)
            ::munmap(m_bytes, static_cast<size_t>(m_size));
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }

    SharedMapping(const SharedMapping&) = delete;
    SharedMapping& operator=(const SharedMapping&) = delete;

    bool isMapped() const { return m_bytes != nullptr; }
    // What the opening for writing cost the writer: a lease break that the holder answers late.
    std::chrono::milliseconds openingTook() const { return m_openingTook; }

    char at(qint64 offset) const { return m_bytes[offset]; }
    void write(qint64 offset, char value) { m_bytes[offset] = value; }

private:
    int m_descriptor = -1;
    char* m_bytes = nullptr;
    qint64 m_size = 0;
    std::chrono::milliseconds m_openingTook { 0 };
};
