#pragma once

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace Vestiq
{
    // A folder that a save dialog can open: given one that does not exist, Qt's own dialog lists
    // the process's current folder, of every file type, and takes a save there. The remembered
    // folder while it exists (a folder on a removed disk is not made anew), else the user's
    // Pictures folder, made when missing, else the home folder. Threads: any.
    QString saveFolder(const QDir& remembered);

    // A file that was not written, and why.
    struct WriteFailure
    {
        QString path;
        QString reason;
    };

    // Writes each (path, bytes) whole, or leaves it as it was: a reader never sees half a file.
    // All are written before any takes its path, so one that fails (a full disk) leaves the others
    // as they were too; a file that cannot take its path puts back those that took theirs before
    // it. Returns the first that failed. Threads: any; it blocks on the disk.
    std::optional<WriteFailure> writeWhole(const QList<std::pair<QString, QByteArray>>& files);
}
