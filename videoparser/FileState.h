#pragma once

#include <QtGlobal>

#include <optional>

namespace TavroParser
{
    // What the system says of an open file without reading it: which file it is, its size, and
    // when its bytes and its inode last changed, to the nanosecond. The change time moves with
    // every write, cut or change of attributes and cannot be set back; but the system dates a
    // write through a shared mapping only when it first dirties a page, not when it writes to a
    // page that is dirty already (see ReadLeases).
    struct FileState
    {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        qint64 changedNs = 0;

        friend bool operator==(const FileState&, const FileState&) = default;
    };

    // Whether nothing dated has changed the bytes between two looks at one open file. The change
    // time counts only where no read lease is held: it moves as well when the file is renamed,
    // linked, unlinked or given other attributes, and adds to the rest only a writer that set the
    // modification time back, who had to open the file for writing, which breaks a lease.
    inline bool sameBytes(const std::optional<FileState>& was, const std::optional<FileState>& is, bool leaseHeld)
    {
        if (!was || !is)
            return false;
        return was->device == is->device && was->inode == is->inode && was->size == is->size
            && was->modifiedNs == is->modifiedNs && (leaseHeld || was->changedNs == is->changedNs);
    }
}
