#pragma once

#include "OpenVideoFile.h"
#include "ReadAhead.h"
#include "Sha256.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace TavroParser
{
    // The SHA-256 of all of a file's bytes, for the record that names the file. It costs the
    // verdict nothing: it takes over the signature's digest of the bytes before the meta box,
    // which are the file's own first bytes, then is fed the reads that the signature's digest
    // makes anyway (those read to the end through a ReadAhead tap, on the tap's thread), and is
    // completed from there to the end of the file once the verdict is out.
    //
    // Threads: one at a time; a ReadAhead that taps it hands it back when it is destroyed.
    class FileDigest
    {
    public:
        // Goes on from a digest of the file's first `size` bytes, in place of what it holds.
        void continueFrom(const Sha256& prefix, qint64 size);
        // Adds the next bytes of the file; the first call starts at its first byte.
        void add(const char* data, qint64 size);
        // A tap that adds every block it is given.
        ReadAhead::Tap tap();
        // The bytes added so far.
        qint64 size() const { return m_size; }

        // Reads the open file from the bytes added so far to its end and adds them, at the pace
        // given. False when a read fails or `canceled` says so between reads; the digest is then
        // of no use.
        bool complete(const OpenVideoFile& file, const std::function<bool()>& canceled,
                      const HashingPace& pace = HashingPace::unpaced());
        // The digest of the bytes added; nothing may be added afterwards.
        QByteArray result();

    private:
        Sha256 m_hash;
        qint64 m_size = 0;
    };
}
