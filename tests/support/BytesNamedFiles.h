#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <utility>

#include <fcntl.h>
#include <unistd.h>

// Files named by bytes, UTF-8 or not: Qt's file names are text.

// Makes a copy of `from` whose name is `to`'s bytes.
inline bool copyToBytes(const QString& from, const QByteArray& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = source.readAll();
    const int made = ::open(to.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool written = made >= 0 && ::write(made, bytes.constData(), std::size_t(bytes.size())) == bytes.size();
    if (made >= 0)
        ::close(made);
    return written;
}

// A copy of `from` named `to`, removed when it goes: Qt's clean-up of a temporary folder cannot
// name a file that is not UTF-8.
class CopyNamedByBytes
{
public:
    CopyNamedByBytes(const QString& from, QByteArray to) : m_path(std::move(to)), m_made(copyToBytes(from, m_path)) {}
    ~CopyNamedByBytes() { ::unlink(m_path.constData()); }
    CopyNamedByBytes(const CopyNamedByBytes&) = delete;
    CopyNamedByBytes& operator=(const CopyNamedByBytes&) = delete;

    bool made() const { return m_made; }
    const QByteArray& path() const { return m_path; }

private:
    const QByteArray m_path;
    const bool m_made;
};
