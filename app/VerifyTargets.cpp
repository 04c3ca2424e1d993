#include "VerifyTargets.h"

#include <videoparser/FileNames.h>

#include <QString>

#include <algorithm>
#include <memory>

#include <dirent.h>
#include <sys/stat.h>

namespace Vestiq
{
    namespace
    {
        bool isFolder(const QByteArray& path)
        {
            struct stat status = {};
            return ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
        }

        bool hasMp4Name(const QByteArray& name) { return name.size() > 4 && name.right(4).toLower() == ".mp4"; }

        // The folder's entries by their bytes: Qt's own listing turns a name that is not UTF-8
        // into text that names no file.
        void addFolderFiles(const QByteArray& folder, bool recursive, QList<QByteArray>& files)
        {
            const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.constData()), &::closedir);
            if (!listing)
                return;
            const QByteArray prefix = folder.endsWith('/') ? folder : folder + '/';
            while (const dirent* entry = ::readdir(listing.get()))
            {
                const QByteArray name(entry->d_name);
                if (name.startsWith('.'))
                    continue;
                const QByteArray path = prefix + name;
                struct stat status = {};
                const bool linked = ::lstat(path.constData(), &status) == 0 && S_ISLNK(status.st_mode);
                // What a link leads to decides whether it is a folder; one that leads nowhere is listed.
                if (isFolder(path))
                {
                    if (recursive && !linked)
                        addFolderFiles(path, recursive, files);
                }
                else if (hasMp4Name(name))
                    files << path;
            }
        }

        QList<QByteArray> folderFiles(const QByteArray& folder, bool recursive)
        {
            QList<QByteArray> files;
            addFolderFiles(folder, recursive, files);
            // The same order on every run, whatever order the file system lists them in.
            std::sort(files.begin(), files.end(), [](const QByteArray& one, const QByteArray& other) {
                const int caseless =
                    TavroParser::nameFromBytes(one).compare(TavroParser::nameFromBytes(other), Qt::CaseInsensitive);
                return caseless != 0 ? caseless < 0 : one < other;
            });
            return files;
        }
    }

    VerifyTargets verifyTargets(const QList<QByteArray>& paths, bool recursive)
    {
        VerifyTargets targets;
        for (const QByteArray& path : paths)
        {
            if (!isFolder(path))
            {
                targets.files << path;
                continue;
            }
            const QList<QByteArray> files = folderFiles(path, recursive);
            if (files.isEmpty())
                targets.emptyFolders << path;
            targets.files << files;
        }
        return targets;
    }
}
