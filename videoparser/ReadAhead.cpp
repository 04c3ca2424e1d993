#include "ReadAhead.h"

#include <platform/ThreadSignalStack.h>

#include <QIODevice>

#include <algorithm>

namespace TavroParser
{
    ReadAhead::ReadAhead(QIODevice& device, qint64 limit, qint64 blockSize, int blockCount, Tap tap,
                         const HashingPace& pace)
        : m_device(device), m_remaining(limit),
          // A short limit needs no full block.
          m_blockSize(limit < 0 ? blockSize : std::clamp<qint64>(limit, 1, blockSize)), m_position(device.pos()),
          m_ring(static_cast<std::size_t>(std::max(blockCount, 1))), m_tap(std::move(tap)), m_pace(pace)
    {
        m_reader = std::thread([this] {
            Vestiq::Platform::useSignalStack();
            readAhead();
        });
        if (m_tap)
            m_tapper = std::thread([this] {
                Vestiq::Platform::useSignalStack();
                tapBlocks();
            });
    }

    ReadAhead::~ReadAhead()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_writable.notify_one();
        m_reader.join();
        if (!m_tapper.joinable())
            return;
        {
            const std::lock_guard lock(m_mutex);
            m_readerGone = true;
        }
        m_tappable.notify_one();
        m_tapper.join();
    }

    ReadAhead::Block ReadAhead::next()
    {
        m_pace.step();
        std::unique_lock lock(m_mutex);
        m_released = m_taken;
        if (m_produced == m_taken && !m_reading && !m_ended && slotFree())
        {
            const qint64 index = m_claimed++;
            m_reading = true;
            lock.unlock();
            readBlock(index);
            lock.lock();
        }
        if (m_produced == m_taken)
        {
            m_consumerSleeping = true;
            m_readable.wait(lock, [this] { return m_produced > m_taken; });
            m_consumerSleeping = false; // also when the block came before the consumer slept
        }
        Slot& current = slot(m_taken);
        const Block block { current.bytes.data(), current.count, current.offset, current.asked };
        // The last block (end or failure) is handed out again: nothing is read after it.
        if (current.count > 0)
            ++m_taken;
        unlockWakingReader(lock);
        return block;
    }

    void ReadAhead::unlockWakingReader(std::unique_lock<std::mutex>& lock)
    {
        // Once: the reader counts as awake from here on.
        const bool wakeReader = m_readerSleeping && readerMayRun();
        if (wakeReader)
            m_readerSleeping = false;
        lock.unlock();
        if (wakeReader)
            m_writable.notify_one();
    }

    bool ReadAhead::readBlock(qint64 index)
    {
        m_pace.step();
        // The blocks are allocated as they are first filled: a short device takes no more
        // memory than it needs.
        Slot& target = slot(index);
        if (target.bytes.isEmpty())
            target.bytes = QByteArray(static_cast<qsizetype>(m_blockSize), Qt::Uninitialized);
        const qint64 wanted = m_remaining < 0 ? m_blockSize : std::min(m_remaining, m_blockSize);
        const qint64 count = wanted > 0 ? m_device.read(target.bytes.data(), wanted) : 0;
        if (m_remaining > 0 && count > 0)
            m_remaining -= count;
        const qint64 offset = m_position;
        m_position += std::max<qint64>(count, 0);

        const std::lock_guard lock(m_mutex);
        target.count = count;
        target.offset = offset;
        target.asked = wanted;
        ++m_produced;
        m_reading = false;
        m_ended = count <= 0;
        const bool wakeConsumer = m_consumerSleeping;
        m_consumerSleeping = false;
        if (m_tapSleeping)
        {
            m_tapSleeping = false;
            m_tappable.notify_one();
        }
        return wakeConsumer;
    }

    void ReadAhead::readAhead()
    {
        for (;;)
        {
            qint64 index = 0;
            {
                std::unique_lock lock(m_mutex);
                if (!m_stopping && (m_reading || m_ended || !slotFree()))
                {
                    // Asleep again after each wake that finds no work: the consumer may have read
                    // the block itself meanwhile, and a waker wakes only a reader that sleeps.
                    while (!m_stopping && !readerMayRun())
                    {
                        m_readerSleeping = true;
                        m_writable.wait(lock);
                    }
                    m_readerSleeping = false;
                }
                if (m_stopping)
                    return;
                index = m_claimed++;
                m_reading = true;
            }
            if (readBlock(index))
                m_readable.notify_one();
        }
    }

    void ReadAhead::tapBlocks()
    {
        for (qint64 index = 0;; ++index)
        {
            const Slot* current = nullptr;
            {
                std::unique_lock lock(m_mutex);
                if (m_produced == index && !m_readerGone)
                {
                    m_tapSleeping = true;
                    m_tappable.wait(lock, [this, index] { return m_produced > index || m_readerGone; });
                    m_tapSleeping = false;
                }
                if (m_produced == index)
                    return;
                current = &slot(index);
            }
            // The end or a failed read: nothing follows.
            if (current->count <= 0)
                return;
            // The reader does not fill this slot again before the tap is done with it.
            m_pace.step();
            m_tap(current->bytes.constData(), current->count);

            std::unique_lock lock(m_mutex);
            m_tapped = index + 1;
            unlockWakingReader(lock);
        }
    }
}
