#include "ReadAhead.h"

#include <QIODevice>

#include <algorithm>

namespace TavroParser
{
    ReadAhead::ReadAhead(QIODevice& device, qint64 limit, qint64 blockSize)
    {
        const qint64 size = limit < 0 ? blockSize : std::min(limit, blockSize);
        for (Buffer& buffer : buffers)
            buffer.bytes = QByteArray(static_cast<qsizetype>(size), Qt::Uninitialized);
        reader = std::thread([this, &device, limit] { readBlocks(device, limit); });
    }

    ReadAhead::~ReadAhead()
    {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        reader.join();
    }

    ReadAhead::Block ReadAhead::next()
    {
        std::unique_lock lock(mutex);
        if (holding)
        {
            buffers[consumed].filled = false;
            consumed ^= 1;
            holding = false;
            changed.notify_all();
        }
        changed.wait(lock, [this] { return buffers[consumed].filled; });
        Buffer& buffer = buffers[consumed];
        // The last block (end or failure) stays filled: the reader has stopped.
        holding = buffer.count > 0;
        return { buffer.bytes.data(), buffer.count };
    }

    void ReadAhead::readBlocks(QIODevice& device, qint64 limit)
    {
        qint64 remaining = limit;
        for (int index = 0;; index ^= 1)
        {
            Buffer& buffer = buffers[index];
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [this, &buffer] { return stopping || !buffer.filled; });
                if (stopping)
                    return;
            }
            const qint64 wanted =
                remaining < 0 ? buffer.bytes.size() : std::min<qint64>(remaining, buffer.bytes.size());
            const qint64 count = wanted > 0 ? device.read(buffer.bytes.data(), wanted) : 0;
            if (remaining > 0 && count > 0)
                remaining -= count;
            {
                const std::lock_guard lock(mutex);
                buffer.count = count;
                buffer.filled = true;
            }
            changed.notify_all();
            if (count <= 0)
                return;
        }
    }
}
