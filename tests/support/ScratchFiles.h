#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

// A descriptor of a path, closed when it goes: how another program holds a file open.
class HeldOpen
{
public:
    HeldOpen(const QString& path, int flags) : m_descriptor(::open(QFile::encodeName(path).constData(), flags)) {}
    ~HeldOpen()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;

    int descriptor() const { return m_descriptor; }

private:
    const int m_descriptor;
};

// Files of 64 KiB in a folder of their own, for tests of how a change of a file shows.
class ScratchFiles
{
public:
    // A new file, made a little earlier: the system dates changes by a clock of a few
    // milliseconds, and a change within the tick of the making would look like none.
    QString next()
    {
        const QString made = path(QStringLiteral("export-%1.mp4").arg(++m_made));
        QFile file(made);
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(1 << 16, 'x')) != 1 << 16)
            return {};
        file.close();
        QTest::qSleep(20);
        return made;
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    int m_made = 0;
};
