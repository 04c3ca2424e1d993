/*
 * Hashes a file in stages and counts the bytes taken in, so that complete can seek to that count
 * and read only the rest. The count must therefore always match what the hash has consumed.
 */
#include "FileDigest.h"

#include <QFile>

namespace TavroParser
{
    void FileDigest::continueFrom(const Sha256& prefix, qint64 size)
    {
        m_hash = prefix;
        m_size = size;
    }

    void FileDigest::add(const char* data, qint64 size)
    {
        m_hash.addData(data, size);
        m_size += size;
    }

    ReadAhead::Tap FileDigest::tap()
    {
        // The tap captures this object's address, so the digest must outlive it.
        return [this](const char* data, qint64 size) { add(data, size); };
    }

    bool FileDigest::complete(const OpenVideoFile& videoFile, const std::function<bool()>& canceled,
                              const HashingPace& pace)
    {
        QFile file(videoFile.readerPath());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !file.seek(m_size))
            return false;
        ReadAhead blocks(file, -1, ReadAhead::DigestBlockSize, ReadAhead::DigestBlocksAhead, {}, pace);
        for (;;)
        {
            if (canceled())
                return false;
            const ReadAhead::Block block = blocks.next();
            // Size 0 is the end of the file and means success; a negative size gives false.
            if (block.size <= 0)
                return block.size == 0;
            add(block.data, block.size);
        }
    }

    QByteArray FileDigest::result() { return m_hash.result(); }
}
