#include "FileStorage.h"

#include <QList>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace Vestiq::Platform
{
    namespace
    {
        // The types on which a write through a mapping to a page written out before was seen dated.
        constexpr std::array kDatingMappedWrites { "ext2", "ext3", "ext4", "xfs", "btrfs" };

        // Devices are built a few levels deep (a partition, a mapping, a mirror); a chain deeper
        // than this is not followed, and nor is a loop of links in /sys.
        constexpr int kMaxLevels = 16;

        // All of a file under /proc or /sys, which tell no size; none where it cannot be read.
        std::optional<QByteArray> contentOf(const QByteArray& path)
        {
            const int descriptor = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
            if (descriptor < 0)
                return std::nullopt;
            QByteArray content;
            std::array<char, 4096> block;
            ssize_t count = 0;
            while ((count = ::read(descriptor, block.data(), block.size())) > 0 || (count < 0 && errno == EINTR))
                if (count > 0)
                    content.append(block.data(), count);
            ::close(descriptor);
            return count < 0 ? std::nullopt : std::optional<QByteArray>(content);
        }

        // Where the links lead; empty where it leads nowhere.
        QByteArray canonical(const QByteArray& path)
        {
            char resolved[PATH_MAX];
            return ::realpath(path.constData(), resolved) ? QByteArray(resolved) : QByteArray();
        }

        bool isFolder(const QByteArray& path)
        {
            struct stat status = {};
            return ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
        }

        // The names in a folder, links that lead nowhere among them.
        QList<QByteArray> entriesOf(const QByteArray& folder)
        {
            QList<QByteArray> names;
            DIR* listing = ::opendir(folder.constData());
            if (!listing)
                return names;
            while (const dirent* entry = ::readdir(listing))
            {
                const QByteArray name(entry->d_name);
                if (name != "." && name != "..")
                    names << name;
            }
            ::closedir(listing);
            return names;
        }

        struct Mount
        {
            QString fileSystem;
            QString source;
            // The device the mount table gives: the file system's own, an anonymous one for Btrfs.
            dev_t device = 0;
        };

        // The mount table writes a blank, a tab, a line break and a backslash as "\ooo".
        QString unescaped(const QByteArray& field)
        {
            QByteArray bytes;
            for (qsizetype at = 0; at < field.size(); ++at)
            {
                const bool octal = field.at(at) == '\\' && at + 3 < field.size();
                bool read = false;
                const int value = octal ? field.mid(at + 1, 3).toInt(&read, 8) : 0;
                if (read)
                {
                    bytes.append(char(value));
                    at += 3;
                }
                else
                {
                    bytes.append(field.at(at));
                }
            }
            return QString::fromLocal8Bit(bytes);
        }

        // The mount of that ID in this process's table:
        //   ID PARENT MAJOR:MINOR ROOT MOUNT-POINT OPTIONS [OPTIONAL...] - TYPE SOURCE SUPER-OPTIONS
        std::optional<Mount> mountOf(quint64 id)
        {
            const std::optional<QByteArray> table = contentOf("/proc/self/mountinfo");
            if (!table)
                return std::nullopt;
            const QList<QByteArray> lines = table->split('\n');
            for (const QByteArray& line : lines)
            {
                const QList<QByteArray> fields = line.split(' ');
                bool isNumber = false;
                if (fields.size() < 10 || fields.at(0).toULongLong(&isNumber) != id || !isNumber)
                    continue;
                const qsizetype separator = fields.indexOf("-", 6);
                const QList<QByteArray> numbers = fields.at(2).split(':');
                if (separator < 0 || separator + 2 >= fields.size() || numbers.size() != 2)
                    return std::nullopt;
                return Mount { unescaped(fields.at(separator + 1)), unescaped(fields.at(separator + 2)),
                               makedev(numbers.at(0).toUInt(), numbers.at(1).toUInt()) };
            }
            return std::nullopt;
        }

        FileStorage followed(const QByteArray& folder, int level)
        {
            FileStorage beneath;
            if (level > kMaxLevels || !isFolder(folder))
                return beneath;
            if (std::optional<QByteArray> name = contentOf(folder + "/loop/backing_file"))
            {
                // The system ends the name with a line break.
                if (name->endsWith('\n'))
                    name->chop(1);
                beneath.device = FileStorage::Device::BackedByFile;
                beneath.backingFile = QString::fromLocal8Bit(*name);
                return beneath;
            }
            QList<QByteArray> lower;
            // A partition lies on the disk whose folder holds its own.
            if (::access((folder + "/partition").constData(), F_OK) == 0)
            {
                const QByteArray resolved = canonical(folder);
                lower << resolved.left(std::max<qsizetype>(resolved.lastIndexOf('/'), 0));
            }
            // What a mapping, a mirror or a cache is built on; a link to a device that is gone
            // leads nowhere.
            for (const QByteArray& slave : entriesOf(folder + "/slaves"))
                lower << canonical(folder + "/slaves/" + slave);
            beneath.device = FileStorage::Device::BackedByNoFile;
            for (const QByteArray& next : lower)
            {
                const FileStorage below = followed(next, level + 1);
                if (below.device == FileStorage::Device::BackedByFile)
                    return below;
                if (below.device == FileStorage::Device::Unknown)
                    beneath.device = FileStorage::Device::Unknown;
            }
            return beneath;
        }
    }

    bool FileStorage::datesMappedWrites() const
    {
        return std::any_of(kDatingMappedWrites.begin(), kDatingMappedWrites.end(),
                           [this](const char* type) { return fileSystem == QLatin1String(type); });
    }

    FileStorage storageOf(const QByteArray& path)
    {
        struct statx facts = {};
        if (::statx(AT_FDCWD, path.constData(), 0, STATX_MNT_ID, &facts) != 0 || !(facts.stx_mask & STATX_MNT_ID))
            return {};
        const std::optional<Mount> mount = mountOf(facts.stx_mnt_id);
        if (!mount)
            return {};
        dev_t device = mount->device;
        struct stat source = {};
        if (mount->source.startsWith(QLatin1Char('/')) && ::stat(mount->source.toLocal8Bit().constData(), &source) == 0
            && S_ISBLK(source.st_mode))
            device = source.st_rdev;
        FileStorage storage = followed(
            "/sys/dev/block/" + QByteArray::number(major(device)) + ':' + QByteArray::number(minor(device)), 0);
        storage.fileSystem = mount->fileSystem;
        storage.source = mount->source;
        return storage;
    }

    FileStorage storageBeneath(const QString& deviceFolder) { return followed(deviceFolder.toLocal8Bit(), 0); }
}
