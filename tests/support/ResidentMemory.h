#pragma once

// The resident memory of this process now, in KiB; -1 when it cannot be read.

#include <QByteArray>
#include <QFile>
#include <QList>

#include <unistd.h>

inline long residentKiB()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * (::sysconf(_SC_PAGESIZE) / 1024) : -1;
}
