#pragma once

#include <QByteArray>
#include <QList>

namespace Vestiq
{
    // The files that `ZelvarMediaPlayer --verify` checks, in the order it reports them. Paths are
    // the bytes the system names the files by, UTF-8 or not: a name that text cannot hold is
    // checked like any other.
    struct VerifyTargets
    {
        QList<QByteArray> files;
        // The folders given that hold no MP4 file.
        QList<QByteArray> emptyFolders;
    };

    // Each path as given: a folder stands for its MP4 files (".mp4" in any letter case, hidden ones
    // left out) sorted by name, with those of its subfolders (hidden ones left out) when
    // `recursive`; anything else for itself, whatever it is, so that what cannot be read is said.
    // Links to folders are not followed: a link that leads back up would never end, and one that
    // leads out of the folder given would check files nobody named. Named pipes, sockets and
    // broken links under an MP4 name are listed, to be reported as files that cannot be opened.
    VerifyTargets verifyTargets(const QList<QByteArray>& paths, bool recursive);
}
