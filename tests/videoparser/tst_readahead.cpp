#include <videoparser/ReadAhead.h>

#include <QBuffer>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

using TavroParser::ReadAhead;

namespace
{
    constexpr qint64 kBlock = 64;
    constexpr int kRing = 4;

    // A device whose reads fail once the given number of bytes has been read.
    class FailingDevice : public QIODevice
    {
    public:
        FailingDevice(QByteArray bytes, qint64 failAt) : m_bytes(std::move(bytes)), m_failAt(failAt) { open(ReadOnly); }

    protected:
        qint64 readData(char* data, qint64 maxSize) override
        {
            if (m_position >= m_failAt)
                return -1;
            const qint64 count = std::min({ maxSize, m_failAt - m_position, qint64(m_bytes.size()) - m_position });
            std::memcpy(data, m_bytes.constData() + m_position, size_t(count));
            m_position += count;
            return count;
        }
        qint64 writeData(const char*, qint64) override { return -1; }

    private:
        QByteArray m_bytes;
        qint64 m_failAt;
        qint64 m_position = 0;
    };

    // A device that notes the thread of every read.
    class ThreadRecordingDevice : public QBuffer
    {
    public:
        explicit ThreadRecordingDevice(QByteArray bytes) : m_bytes(std::move(bytes))
        {
            setBuffer(&m_bytes);
            open(ReadOnly | Unbuffered);
        }

        QList<QThread*> readers;

    protected:
        qint64 readData(char* data, qint64 maxSize) override
        {
            readers.append(QThread::currentThread());
            return QBuffer::readData(data, maxSize);
        }

    private:
        QByteArray m_bytes;
    };

    // A device whose progress another thread may watch.
    class WatchedDevice : public QBuffer
    {
    public:
        explicit WatchedDevice(QByteArray bytes) : m_bytes(std::move(bytes))
        {
            setBuffer(&m_bytes);
            open(ReadOnly | Unbuffered);
        }

        qint64 bytesRead() const { return m_bytesRead; }

    protected:
        qint64 readData(char* data, qint64 maxSize) override
        {
            const qint64 count = QBuffer::readData(data, maxSize);
            m_bytesRead += std::max<qint64>(count, 0);
            return count;
        }

    private:
        QByteArray m_bytes;
        std::atomic<qint64> m_bytesRead = 0;
    };

    QByteArray pattern(qsizetype size)
    {
        QByteArray bytes(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i)
            bytes[i] = char(i * 7 + i / 251);
        return bytes;
    }
}

class ReadAheadTest : public QObject
{
    Q_OBJECT

private slots:
    void blocksAreTheDevicesBytesInOrder_data()
    {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<int>("ring");
        QTest::addColumn<qsizetype>("expected");

        QTest::newRow("to the end, the last block short")
            << qsizetype(5 * kBlock + 3) << qint64(-1) << kRing << qsizetype(5 * kBlock + 3);
        QTest::newRow("to the end, whole blocks")
            << qsizetype(4 * kBlock) << qint64(-1) << kRing << qsizetype(4 * kBlock);
        QTest::newRow("a limit inside the device stops there")
            << qsizetype(10 * kBlock) << qint64(3 * kBlock + 5) << kRing << qsizetype(3 * kBlock + 5);
        QTest::newRow("a limit beyond the device stops at its end")
            << qsizetype(2 * kBlock) << qint64(9 * kBlock) << kRing << qsizetype(2 * kBlock);
        QTest::newRow("a limit of 0 reads nothing") << qsizetype(kBlock) << qint64(0) << kRing << qsizetype(0);
        QTest::newRow("an empty device") << qsizetype(0) << qint64(-1) << kRing << qsizetype(0);
        QTest::newRow("a ring of one block")
            << qsizetype(7 * kBlock + 1) << qint64(-1) << 1 << qsizetype(7 * kBlock + 1);
        QTest::newRow("a ring of two blocks")
            << qsizetype(7 * kBlock + 1) << qint64(-1) << 2 << qsizetype(7 * kBlock + 1);
        QTest::newRow("an odd ring, refilled many times")
            << qsizetype(100 * kBlock + 9) << qint64(-1) << 5 << qsizetype(100 * kBlock + 9);
        QTest::newRow("a limit shorter than the ring")
            << qsizetype(100 * kBlock) << qint64(kBlock + 1) << 16 << qsizetype(kBlock + 1);
    }

    // The blocks, in order, are the device's bytes from its position up to the limit, and the
    // device stands right behind them; a tap sees the same bytes, in order, on its own thread.
    void blocksAreTheDevicesBytesInOrder()
    {
        QFETCH(qsizetype, size);
        QFETCH(qint64, limit);
        QFETCH(int, ring);
        QFETCH(qsizetype, expected);

        for (const bool tapped : { false, true })
        {
            QByteArray bytes = pattern(size);
            QBuffer device(&bytes);
            QVERIFY(device.open(QIODevice::ReadOnly));
            QByteArray seen;
            QByteArray tappedBytes;
            bool tapOnItsOwnThread = true;
            ReadAhead::Tap tap;
            if (tapped)
                tap = [&tappedBytes, &tapOnItsOwnThread, consumer = QThread::currentThread()](const char* data,
                                                                                              qint64 count) {
                    tapOnItsOwnThread = tapOnItsOwnThread && QThread::currentThread() != consumer;
                    tappedBytes.append(data, count);
                };
            {
                ReadAhead blocks(device, limit, kBlock, ring, tap);
                for (ReadAhead::Block block = blocks.next(); block.size > 0; block = blocks.next())
                {
                    QVERIFY(block.size <= kBlock);
                    seen.append(block.data, block.size);
                }
                QCOMPARE(blocks.next().size, 0);
            }
            QCOMPARE(seen, bytes.left(expected));
            QCOMPARE(device.pos(), qint64(expected));
            QCOMPARE(tappedBytes, tapped ? seen : QByteArray());
            QVERIFY(tapOnItsOwnThread);
        }
    }

    // A tap that falls behind holds the reader back, the consumer waits for the reader, and the
    // reader must be woken once the tap catches up, however the three meet: a reader left asleep
    // while the consumer waited for it kept a verification waiting for ever. Many rounds, each
    // tap and consumer pausing at other blocks, so that they meet in many orders.
    void slowTapNeverStopsTheRest()
    {
        const QByteArray bytes = pattern(300 * kBlock);
        std::atomic<bool> done = false;
        bool allSeen = true;
        std::thread rounds([&] {
            for (int round = 0; round < 40; ++round)
            {
                QBuffer device;
                device.setData(bytes);
                device.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
                QByteArray seen;
                QByteArray tappedBytes;
                int tapCalls = 0;
                {
                    ReadAhead blocks(device, -1, kBlock, kRing, [&](const char* data, qint64 count) {
                        if (++tapCalls % (3 + round % 5) == 0)
                            QThread::usleep(200);
                        tappedBytes.append(data, count);
                    });
                    int taken = 0;
                    for (ReadAhead::Block block = blocks.next(); block.size > 0; block = blocks.next())
                    {
                        if (++taken % (2 + round % 7) == 0)
                            QThread::usleep(100);
                        seen.append(block.data, block.size);
                    }
                }
                allSeen = allSeen && seen == bytes && tappedBytes == bytes;
            }
            done = true;
        });
        const bool finished = QTest::qWaitFor([&done] { return done.load(); }, 60000);
        if (!finished)
        {
            rounds.detach();
            QFAIL("a round never ended: the reader, the tap and the consumer all wait");
        }
        rounds.join();
        QVERIFY(allSeen);
    }

    void failedReadIsReported()
    {
        FailingDevice device(pattern(8 * kBlock), 2 * kBlock + 10);
        ReadAhead blocks(device, -1, kBlock, kRing);
        qint64 total = 0;
        ReadAhead::Block block = blocks.next();
        for (; block.size > 0; block = blocks.next())
            total += block.size;
        QVERIFY(block.size < 0);
        QCOMPARE(total, 2 * kBlock + 10);
        // The bytes that the failed read asked for, for the log.
        QCOMPARE(block.offset, 2 * kBlock + 10);
        QCOMPARE(block.asked, kBlock);
        QVERIFY(blocks.next().size < 0);
    }

    // With a ring of one block the reader never has room after the first: the consumer reads
    // every further block itself, on its own thread, instead of waiting.
    void consumerReadsWhenTheReaderCannot()
    {
        ThreadRecordingDevice device(pattern(6 * kBlock + 1));
        QByteArray seen;
        {
            ReadAhead blocks(device, -1, kBlock, 1);
            for (ReadAhead::Block block = blocks.next(); block.size > 0; block = blocks.next())
                seen.append(block.data, block.size);
        }
        QCOMPARE(seen, pattern(6 * kBlock + 1));
        QVERIFY(device.readers.size() >= 8); // seven blocks and the end
        for (qsizetype i = 1; i < device.readers.size(); ++i)
            QCOMPARE(device.readers[i], QThread::currentThread());
    }

    // Hashing slower than reading: the consumer still works on a block while the reader could go
    // on. Once the ring is full the reader waits for it, instead of reading into that block.
    void slowConsumerKeepsItsBlock()
    {
        const QByteArray bytes = pattern(8 * kRing * kBlock);
        WatchedDevice device(bytes);
        ReadAhead blocks(device, -1, kBlock, kRing);

        const ReadAhead::Block first = blocks.next();
        // A reader that did not wait would be through the whole device long before this is over.
        const bool readerWentOn = QTest::qWaitFor([&device] { return device.bytesRead() > kRing * kBlock; }, 1000);
        QCOMPARE(QByteArray(first.data, first.size), bytes.left(kBlock));
        QVERIFY2(!readerWentOn, qPrintable(QString::number(device.bytesRead())));
    }

    // A consumer that stops early (a cancelled run) leaves without waiting for the rest.
    void aConsumerThatStopsEarlyLeavesAtOnce()
    {
        QByteArray bytes = pattern(1000 * kBlock);
        QBuffer device(&bytes);
        QVERIFY(device.open(QIODevice::ReadOnly));
        {
            ReadAhead blocks(device, -1, kBlock, kRing);
            QCOMPARE(blocks.next().size, kBlock);
        }
        QVERIFY(device.pos() <= kRing * kBlock);
    }
};

QTEST_GUILESS_MAIN(ReadAheadTest)
#include "tst_readahead.moc"
