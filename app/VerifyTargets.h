#pragma once

#include <QStringList>

namespace Vestiq
{
    // The files that `ZelvarMediaPlayer --verify` checks, in the order it reports them.
    struct VerifyTargets
    {
        QStringList files;
        // The folders given that hold no MP4 file.
        QStringList emptyFolders;
    };

    // Each path as given: a folder stands for its MP4 files (".mp4" in any letter case, hidden ones
    // left out) sorted by name, with those of its subfolders when `recursive`; anything else for
    // itself, whatever it is, so that what cannot be read is said. Links to folders are not
    // followed: a link that leads back up would never end. Named pipes, sockets and broken links
    // under an MP4 name are listed, to be reported as files that cannot be opened.
    VerifyTargets verifyTargets(const QStringList& paths, bool recursive);
}
