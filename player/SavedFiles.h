#pragma once

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <utility>

namespace Vestiq
{
    // A folder that a save dialog can open: given one that does not exist, Qt's own dialog lists
    // the process's current folder, of every file type, and takes a save there. The remembered
    // folder while it exists (a folder on a removed disk is not made anew), else the user's
    // Pictures folder, made when missing, else the home folder. Threads: any.
    QString saveFolder(const QDir& remembered);

    // The local file that a path typed in `folder` names: absolute, under the home folder when it
    // starts with "~", else within `folder`; "." and ".." are resolved. The text is a path, never
    // a URL: "%20" and "#" stay as typed. Empty for blank text or a folder that is no local folder.
    // Threads: any.
    QUrl typedFile(const QString& text, const QUrl& folder);

    // The file that a save dialog writes for the name typed in `folder`: the path as typedFile
    // reads it, whose name keeps a suffix of `kept` (in any case) and otherwise gains `suffix`,
    // the chosen filter's, so that the file is always one of the formats offered; of two kept
    // suffixes in a row, the second is the proposal's left after the typed name, and goes. A typed
    // name of an existing folder is that folder, which the dialog shows. Empty for blank text.
    // Threads: any; it asks the disk whether a folder is there.
    QUrl savedFile(const QString& typed, const QUrl& folder, const QStringList& kept, const QString& suffix);

    // A file that was not written, and why.
    struct WriteFailure
    {
        QString path;
        QString reason;
    };

    // Writes each (path, bytes) whole, or leaves it as it was: a reader never sees half a file.
    // All are written before any takes its path, so one that fails (a full disk) leaves the others
    // as they were too; a file that cannot take its path puts back those that took theirs before
    // it. Returns the first that failed. A symbolic link at a path is replaced by the file, as a
    // file there is: the file it leads to, which the user did not name, stays as it was. A folder
    // or a file the user may not write is not replaced. Threads: any; it blocks on the disk.
    std::optional<WriteFailure> writeWhole(const QList<std::pair<QString, QByteArray>>& files);
}
