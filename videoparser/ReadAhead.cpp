#include "ReadAhead.h"

#include <QIODevice>

#include <algorithm>

namespace TavroParser
{
    ReadAhead::ReadAhead(QIODevice& device, qint64 limit, qint64 blockSize, int blockCount)
        : ring(static_cast<std::size_t>(std::max(blockCount, 1)))
    {
        // A short limit needs no full block; the blocks are allocated as the reader first fills
        // them, so a short device takes no more memory than it needs.
        const qint64 size = limit < 0 ? blockSize : std::clamp<qint64>(limit, 1, blockSize);
        reader = std::thread([this, &device, limit, size] { readBlocks(device, limit, size); });
    }

    ReadAhead::~ReadAhead()
    {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        writable.notify_one();
        reader.join();
    }

    ReadAhead::Block ReadAhead::next()
    {
        bool wakeReader = false;
        Block block;
        {
            std::unique_lock lock(mutex);
            if (released < taken)
            {
                released = taken;
                // Once: the reader counts as awake from here on.
                wakeReader = readerSleeping && roomToRead();
                if (wakeReader)
                    readerSleeping = false;
            }
            if (produced == taken)
            {
                // The reader must be on its way before the consumer sleeps.
                if (wakeReader)
                {
                    lock.unlock();
                    writable.notify_one();
                    wakeReader = false;
                    lock.lock();
                }
                consumerSleeping = true;
                readable.wait(lock, [this] { return produced > taken; });
                consumerSleeping = false; // also when the block came before the consumer slept
            }
            Slot& current = slot(taken);
            block = { current.bytes.data(), current.count };
            // The last block (end or failure) is handed out again: the reader has stopped.
            if (current.count > 0)
                ++taken;
        }
        if (wakeReader)
            writable.notify_one();
        return block;
    }

    void ReadAhead::readBlocks(QIODevice& device, qint64 limit, qint64 blockSize)
    {
        qint64 remaining = limit;
        for (;;)
        {
            qint64 index = 0;
            {
                std::unique_lock lock(mutex);
                if (!stopping && produced - released == qint64(ring.size()))
                {
                    readerSleeping = true;
                    writable.wait(lock, [this] { return stopping || roomToRead(); });
                }
                if (stopping)
                    return;
                index = produced;
            }
            Slot& target = slot(index);
            if (target.bytes.isEmpty())
                target.bytes = QByteArray(static_cast<qsizetype>(blockSize), Qt::Uninitialized);
            const qint64 wanted =
                remaining < 0 ? target.bytes.size() : std::min<qint64>(remaining, target.bytes.size());
            const qint64 count = wanted > 0 ? device.read(target.bytes.data(), wanted) : 0;
            if (remaining > 0 && count > 0)
                remaining -= count;
            bool wakeConsumer = false;
            {
                const std::lock_guard lock(mutex);
                target.count = count;
                ++produced;
                wakeConsumer = consumerSleeping;
                consumerSleeping = false;
            }
            if (wakeConsumer)
                readable.notify_one();
            if (count <= 0)
                return;
        }
    }
}
