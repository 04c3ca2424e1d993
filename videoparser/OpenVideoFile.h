#pragma once

#include "FileState.h"
#include <platform/FileStorage.h>
#include <platform/ReadLeases.h>

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

#include <sys/types.h>

namespace TavroParser
{
    // What a name is when it is no regular file that can be read as one; its message says what it
    // is instead in plain words: "a named pipe", "a folder".
    class NotRegularFile : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;

        // What a file of the mode is, in plain words; empty for a regular file.
        static QString kindOf(mode_t mode);
    };

    // The video file that a run reads, opened once by its path: the parse, the hash, the media
    // back end and the previews all read this open file, never the path again, so another file
    // renamed over the path meanwhile changes nothing of what they read or show. A reader opens
    // the descriptor's entry under /proc anew: the same file, with a position of its own, so
    // readers on several threads never move each other's position.
    //
    // A value: copies share the descriptor, which stays open until the last copy goes. Whoever
    // hands the file to a reader that opens it later (a media back end) keeps a copy meanwhile.
    // Threads: any; the descriptor is never read or moved through this type, only asked about.
    class OpenVideoFile
    {
    public:
        // No file.
        OpenVideoFile() = default;

        // Opens a regular file for reading. Throws std::runtime_error with the system's reason
        // when it cannot, and NotRegularFile for anything else, without waiting for a writer: a
        // named pipe put in the file's place would keep a reader waiting for ever. A file that the
        // system makes up as it is read (/proc/self/mem) is regular by its mode, yet has no end
        // to seek to, and is no regular file either.
        static OpenVideoFile open(const QString& path);
        // The same for a path given as the bytes the system names the file by, which need not be
        // UTF-8 (FileNames.h): path() is their text, a U+FFFD for each byte that is not UTF-8.
        static OpenVideoFile openEncoded(const QByteArray& path);

        bool isOpen() const { return m_descriptor != nullptr; }
        // The path the file was opened by: the name shown and the folder remembered.
        QString path() const;
        // The same path as the bytes the system named the file by, UTF-8 or not.
        QByteArray pathBytes() const;
        // The open file itself, for a reader to open anew; empty without a file.
        QString readerPath() const;

        // Where the open file is stored; nothing without a file.
        Vestiq::Platform::FileStorage storage() const;
        // What the system says of the open file now; none without a file or an answer.
        std::optional<FileState> state() const;
        // Takes a read lease on the open file, or keeps the one it holds (see ReadLeases). Where
        // none can be had, the log says so once per file, at warning level.
        Vestiq::Platform::ReadLeases::Lease takeReadLease() const;
        // Whether that lease is held still, unbroken.
        bool holdsReadLease(const Vestiq::Platform::ReadLeases::Lease& lease) const;

        // The same open file, not merely the same path.
        friend bool operator==(const OpenVideoFile& one, const OpenVideoFile& other)
        {
            return one.m_descriptor == other.m_descriptor;
        }

    private:
        struct Descriptor;
        explicit OpenVideoFile(std::shared_ptr<const Descriptor> descriptor);
        static OpenVideoFile open(const QByteArray& encodedPath, QString shownPath);

        std::shared_ptr<const Descriptor> m_descriptor;
    };
}

Q_DECLARE_METATYPE(TavroParser::OpenVideoFile)
