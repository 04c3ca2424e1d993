/*
 * Answers questions about local files from the file system itself, and leaves naming a typed file
 * to the player library.
 */
#include "LocalFiles.h"

#include <player/SavedFiles.h>

#include <QFileInfo>

bool LocalFiles::exists(const QUrl& url) { return url.isLocalFile() && QFileInfo::exists(url.toLocalFile()); }

bool LocalFiles::occupied(const QUrl& url)
{
    // QFileInfo::exists follows links, so a link to nowhere needs the second test.
    return url.isLocalFile() && (QFileInfo::exists(url.toLocalFile()) || QFileInfo(url.toLocalFile()).isSymLink());
}

bool LocalFiles::isFolder(const QUrl& url) { return url.isLocalFile() && QFileInfo(url.toLocalFile()).isDir(); }

QString LocalFiles::savedFile(const QString& typed, const QUrl& folder, const QStringList& kept, const QString& suffix)
{
    // Encoded, a space in the name leaves as %20.
    return Vestiq::savedFile(typed, folder, kept, suffix).toString(QUrl::FullyEncoded);
}
