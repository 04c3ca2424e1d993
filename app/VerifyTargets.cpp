#include "VerifyTargets.h"

#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

namespace Vestiq
{
    namespace
    {
        QStringList folderFiles(const QString& folder, bool recursive)
        {
            QDirIterator entries(folder, { QStringLiteral("*.mp4") }, QDir::Files | QDir::System | QDir::NoDotAndDotDot,
                                 recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
            QStringList files;
            while (entries.hasNext())
                files << entries.next();
            // The same order on every run, whatever order the file system lists them in.
            std::sort(files.begin(), files.end(), [](const QString& one, const QString& other) {
                const int caseless = one.compare(other, Qt::CaseInsensitive);
                return caseless != 0 ? caseless < 0 : one < other;
            });
            return files;
        }
    }

    VerifyTargets verifyTargets(const QStringList& paths, bool recursive)
    {
        VerifyTargets targets;
        for (const QString& path : paths)
        {
            if (!QFileInfo(path).isDir())
            {
                targets.files << path;
                continue;
            }
            const QStringList files = folderFiles(path, recursive);
            if (files.isEmpty())
                targets.emptyFolders << path;
            targets.files << files;
        }
        return targets;
    }
}
