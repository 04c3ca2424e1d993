#pragma once

#include <QByteArray>
#include <QString>

namespace Vestiq::Platform
{
    // Where a file's bytes are kept, as far as it decides what can change them unseen: the file
    // system's type as the mount table names it, and the block device beneath, followed from the
    // mount's source down through every device it is built on (a partition's disk, the devices
    // of a mapping or a mirror). A loop device at any level is backed by a file, which whoever may
    // write that file changes beneath the file system: no lease, inotify watch or date of the file
    // above shows it, and the page cache above keeps the old bytes until it lets them go.
    //
    // A value. Threads: any; it reads /proc and /sys, never the file.
    struct FileStorage
    {
        enum class Device
        {
            // Followed to its end: no loop device at any level.
            BackedByNoFile,
            // A loop device at some level; backingFile names its file.
            BackedByFile,
            // None, or one that cannot be followed: a source that is no block device here (tmpfs,
            // a network share), a device that /sys does not list, a chain deeper than any made.
            Unknown,
        };

        // "ext4", "btrfs", "tmpfs", "fuse.sshfs"; empty where the mount cannot be found.
        QString fileSystem;
        // The mount's source as the mount table gives it: "/dev/vda", "tmpfs", "server:/share".
        QString source;
        Device device = Device::Unknown;
        // The file behind the first loop device found beneath, as the system names it.
        QString backingFile;

        // Whether a write through a shared mapping dates the file whenever it makes a clean page
        // dirty, so that a writer who keeps a mapping still changes the file's dates each time the
        // system has written its pages out. Only the types on which a test saw that say yes:
        // ext2, ext3, ext4, xfs and btrfs. tmpfs and ramfs date a mapping's first write at most.
        bool datesMappedWrites() const;

        friend bool operator==(const FileStorage&, const FileStorage&) = default;
    };

    // The storage of the file at `path`, which may be an open file's entry under /proc/self/fd.
    // The mount is the one the path is on, found by its ID; its device is the one its source
    // names, since a Btrfs file's own device number is an anonymous one of its subvolume, or the
    // mount table's number where the source is no device here.
    FileStorage storageOf(const QByteArray& path);

    // The device and backing file beneath a block device, given by its folder under /sys
    // ("/sys/dev/block/7:0"); the rest of the storage is left empty.
    FileStorage storageBeneath(const QString& deviceFolder);
}
