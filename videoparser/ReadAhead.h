#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <condition_variable>
#include <mutex>
#include <thread>

class QIODevice;

namespace TavroParser
{
    // Reads a device one block ahead of its consumer, so that reading and hashing a large file
    // overlap instead of adding up: a reader thread fills one of two buffers while the consumer
    // works on the other. The file is read, never mapped: a file cut short meanwhile ends the
    // blocks early (or fails a read) instead of killing the process.
    //
    // Threads: created, used and destroyed on the consumer's thread; the reader thread alone uses
    // the device until the object is destroyed, and hands each buffer over under the mutex.
    class ReadAhead
    {
    public:
        struct Block
        {
            char* data = nullptr; // writable until the next call of next()
            qint64 size = 0;      // 0 at the end; negative when a read failed
        };

        // Reads at most `limit` bytes from the device's position (to its end when negative) in
        // blocks of at most blockSize bytes.
        ReadAhead(QIODevice& device, qint64 limit, qint64 blockSize);
        // Stops the reader after the read it is doing and waits for it.
        ~ReadAhead();
        ReadAhead(const ReadAhead&) = delete;
        ReadAhead& operator=(const ReadAhead&) = delete;

        // The next block, once it is read; the end or the failure again after either.
        Block next();

    private:
        struct Buffer
        {
            QByteArray bytes;
            qint64 count = 0;
            bool filled = false;
        };

        void readBlocks(QIODevice& device, qint64 limit);

        std::array<Buffer, 2> buffers;
        std::mutex mutex;
        std::condition_variable changed;
        bool stopping = false;
        int consumed = 0;     // the buffer the consumer reads next or holds
        bool holding = false; // the consumer has that buffer's block
        std::thread reader;
    };
}
