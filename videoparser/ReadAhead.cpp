#include "ReadAhead.h"

#include <QIODevice>

#include <algorithm>

namespace TavroParser
{
    ReadAhead::ReadAhead(QIODevice& device, qint64 limit, qint64 blockSize, int blockCount)
        : device(device), remaining(limit),
          // A short limit needs no full block.
          blockSize(limit < 0 ? blockSize : std::clamp<qint64>(limit, 1, blockSize)),
          ring(static_cast<std::size_t>(std::max(blockCount, 1)))
    {
        reader = std::thread([this] { readAhead(); });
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
        std::unique_lock lock(mutex);
        released = taken;
        if (produced == taken && !reading && !ended)
        {
            const qint64 index = claimed++;
            reading = true;
            lock.unlock();
            readBlock(index);
            lock.lock();
        }
        if (produced == taken)
        {
            consumerSleeping = true;
            readable.wait(lock, [this] { return produced > taken; });
            consumerSleeping = false; // also when the block came before the consumer slept
        }
        Slot& current = slot(taken);
        const Block block { current.bytes.data(), current.count };
        // The last block (end or failure) is handed out again: nothing is read after it.
        if (current.count > 0)
            ++taken;
        // Once: the reader counts as awake from here on.
        const bool wakeReader = readerSleeping && readerMayRun();
        if (wakeReader)
            readerSleeping = false;
        lock.unlock();
        if (wakeReader)
            writable.notify_one();
        return block;
    }

    bool ReadAhead::readBlock(qint64 index)
    {
        // The blocks are allocated as they are first filled: a short device takes no more
        // memory than it needs.
        Slot& target = slot(index);
        if (target.bytes.isEmpty())
            target.bytes = QByteArray(static_cast<qsizetype>(blockSize), Qt::Uninitialized);
        const qint64 wanted = remaining < 0 ? blockSize : std::min(remaining, blockSize);
        const qint64 count = wanted > 0 ? device.read(target.bytes.data(), wanted) : 0;
        if (remaining > 0 && count > 0)
            remaining -= count;

        const std::lock_guard lock(mutex);
        target.count = count;
        ++produced;
        reading = false;
        ended = count <= 0;
        const bool wakeConsumer = consumerSleeping;
        consumerSleeping = false;
        return wakeConsumer;
    }

    void ReadAhead::readAhead()
    {
        for (;;)
        {
            qint64 index = 0;
            {
                std::unique_lock lock(mutex);
                if (!stopping && (reading || ended || claimed - released == qint64(ring.size())))
                {
                    readerSleeping = true;
                    writable.wait(lock, [this] { return stopping || readerMayRun(); });
                    readerSleeping = false;
                }
                if (stopping)
                    return;
                index = claimed++;
                reading = true;
            }
            if (readBlock(index))
                readable.notify_one();
        }
    }
}
