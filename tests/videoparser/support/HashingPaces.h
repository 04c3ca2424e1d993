#pragma once

#include <videoparser/HashingPace.h>

#include <QDir>
#include <QFile>
#include <QList>

#include <chrono>
#include <memory>

#include <sys/types.h>

// The pacers of this process now: the threads named as a pace names its pacer.
inline QList<pid_t> pacerThreads()
{
    QList<pid_t> pacers;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    {
        QFile name(tasks.filePath(task + "/comm"));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == TavroParser::HashingPace::PacerName)
            pacers << task.toInt();
    }
    return pacers;
}

// A pace whose pacer never gets a core: its steps wait until it is released, or for `limit`.
inline std::shared_ptr<TavroParser::HashingPace> pacerlessPace(std::chrono::milliseconds limit)
{
    return std::make_shared<TavroParser::HashingPace>(limit, TavroParser::HashingPace::WithoutPacer {});
}
