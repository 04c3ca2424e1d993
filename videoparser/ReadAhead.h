#pragma once

#include "HashingPace.h"

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class QIODevice;

namespace TavroParser
{
    // Reads a device ahead of its consumer, so that reading and hashing a large file overlap
    // instead of adding up: a reader thread fills a ring of blocks while the consumer works on
    // the blocks before them. The file is read, never mapped: a file cut short meanwhile ends the
    // blocks early (or fails a read) instead of killing the process.
    //
    // Waking the other thread costs far more than handing over a block, so neither side wakes
    // the other per block: the reader, once the ring is full, sleeps until half of it is free
    // again, and each side signals only when the other one sleeps. And a woken reader may wait
    // long for a processor when the machine is busy, so a consumer that finds nothing read and
    // no read under way reads the next block itself instead of waiting; it waits only for a read
    // that is under way. The device is read by one thread at a time, in order.
    //
    // A tap sees every block read, in order, on a thread of its own beside the consumer: a second
    // digest of the same bytes costs the consumer nothing but the slots the tap still holds. The
    // reader fills a slot again only once both are done with it, so neither may write to a block.
    //
    // Each block read, each block the tap is given and each block the consumer takes is a step of
    // the pace given (HashingPace), taken holding no lock.
    //
    // Threads: created, used and destroyed on the consumer's thread; the device is used only
    // through this object until it is destroyed. The tap is called on its own thread.
    class ReadAhead
    {
    public:
        struct Block
        {
            const char* data = nullptr; // valid until the next call of next()
            qint64 size = 0;            // 0 at the end; negative when a read failed
            qint64 offset = 0;          // the device position the read began at
            qint64 asked = 0;           // the bytes the read asked for there
        };

        // How a whole file is read for its digests: blocks large enough that the hash, not the
        // system calls, is the cost; a ring of them (2 MiB) deep enough that the reader is woken
        // only once per MiB hashed, and small enough to stay in the cache between the reader and
        // the hashing.
        static constexpr qint64 DigestBlockSize = 1 << 18;
        static constexpr int DigestBlocksAhead = 8;

        // Called with each block read, in order, until the end or a failed read.
        using Tap = std::function<void(const char* data, qint64 size)>;

        // Reads at most `limit` bytes from the device's position (to its end when negative) in
        // blocks of at most blockSize bytes, at most blockCount of them ahead of the consumer, and
        // of the tap when there is one, at the pace given, which outlives this.
        ReadAhead(QIODevice& device, qint64 limit, qint64 blockSize, int blockCount, Tap tap = {},
                  const HashingPace& pace = HashingPace::unpaced());
        // Stops the reader after the read it is doing and waits for it; the tap is given every
        // block read until then.
        ~ReadAhead();
        ReadAhead(const ReadAhead&) = delete;
        ReadAhead& operator=(const ReadAhead&) = delete;

        // The next block, once it is read; the end or the failure again after either.
        Block next();

    private:
        struct Slot
        {
            QByteArray bytes;
            qint64 count = 0;
            qint64 offset = 0;
            qint64 asked = 0;
        };

        Slot& slot(qint64 index) { return m_ring[static_cast<std::size_t>(index % qint64(m_ring.size()))]; }
        // Blocks that the consumer, and the tap, are done with: their slots may be filled again.
        qint64 freed() const { return m_tap ? std::min(m_released, m_tapped) : m_released; }
        bool slotFree() const { return m_claimed - freed() < qint64(m_ring.size()); }
        // Whether the reader, asleep, should read again: nobody reads and half of the ring is free.
        bool readerMayRun() const
        {
            return !m_reading && !m_ended
                && 2 * (qint64(m_ring.size()) - (m_claimed - freed())) >= qint64(m_ring.size());
        }
        // Reads the claimed block without the lock and hands it over; returns whether the consumer
        // sleeps and must be woken.
        bool readBlock(qint64 index);
        // Lets go of the lock, and wakes the reader when it sleeps and may read again now that a
        // block has been let go.
        void unlockWakingReader(std::unique_lock<std::mutex>& lock);
        void readAhead();
        void tapBlocks();

        QIODevice& m_device;
        qint64 m_remaining; // bytes up to the limit; negative: to the end
        qint64 m_blockSize;
        qint64 m_position; // where the next read begins
        std::vector<Slot> m_ring;
        std::mutex m_mutex;
        std::condition_variable m_readable; // a block was read while the consumer slept
        std::condition_variable m_writable; // the reader may read again
        qint64 m_claimed = 0;               // blocks whose read has begun
        qint64 m_produced = 0;              // blocks read, the end or failure included
        qint64 m_taken = 0;                 // blocks handed to the consumer
        qint64 m_released = 0;              // blocks the consumer is done with
        bool m_reading = false;             // a block is being read, by either thread
        bool m_ended = false;               // the end or a failure has been read
        bool m_readerSleeping = false;
        bool m_consumerSleeping = false;
        bool m_stopping = false;
        Tap m_tap;
        qint64 m_tapped = 0; // blocks the tap is done with
        bool m_tapSleeping = false;
        bool m_readerGone = false;          // nothing more is read: the tap ends once it has caught up
        std::condition_variable m_tappable; // a block was read, or the reader is gone, while the tap slept
        const HashingPace& m_pace;
        std::thread m_reader;
        std::thread m_tapper;
    };
}
