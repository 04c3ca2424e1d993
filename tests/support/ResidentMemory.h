#pragma once

// The resident memory of a process, in KiB, from the kernel's own count: now, and the most it
// has held so far. This process unless another one's id is given. Every test and benchmark
// reads it here; -1 when it cannot be read.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <unistd.h>

namespace ResidentMemoryDetail
{
    // One "Name:   1234 kB" line of /proc/PID/status.
    inline long statusKiB(const QByteArray& field, qint64 pid)
    {
        QFile status(pid > 0 ? QStringLiteral("/proc/%1/status").arg(pid) : QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith(field))
                return line.mid(field.size()).trimmed().split(' ').value(0).toLong();
        return -1;
    }
}

inline long residentKiB(qint64 pid = 0) { return ResidentMemoryDetail::statusKiB("VmRSS:", pid); }

inline long peakResidentKiB(qint64 pid = 0) { return ResidentMemoryDetail::statusKiB("VmHWM:", pid); }
