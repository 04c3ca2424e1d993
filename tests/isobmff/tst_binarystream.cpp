/*
 * Checks the reading primitives of three binary streams: over bytes in memory, over a file, and
 * over a payload inside another stream. Small hand-made byte arrays pin down seeking, peeking,
 * typed values, strings and the exact error messages, and a failed read or seek must leave the
 * position where it was. The file stream is then held against the memory stream: both run the same
 * seek and read over the same patterned bytes, and their results must agree. The last test
 * shortens a file under an open stream. Files are written to temporary folders that live as long
 * as the test using them.
 */
#include <isobmff/BinaryDataStream.h>
#include <isobmff/BinaryFileStream.h>
#include <isobmff/BinaryPayloadStream.h>
#include <isobmff/Matrix.h>

#include "ParsedBoxes.h"

#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <limits>

using ISOBMFF::BinaryDataStream;
using ISOBMFF::BinaryStream;
using Bytes = std::vector<uint8_t>;
using Direction = BinaryStream::SeekDirection;

using ParsedBoxes::ErrorOf;

// Lets both types be columns of a test table, which Qt Test stores and fetches by their metatype.
Q_DECLARE_METATYPE(Bytes)
Q_DECLARE_METATYPE(BinaryStream::SeekDirection)

namespace
{
    BinaryDataStream Stream(const Bytes& bytes, uint64_t fileOffset = 0) { return BinaryDataStream(bytes, fileOffset); }

    // Replaces what a file of that name held. The temporary stream is destroyed at the end of its
    // statement, so the bytes are flushed and the file closed before the path is returned.
    std::string WriteFile(const QTemporaryDir& dir, const char* name, const Bytes& bytes)
    {
        const std::string path = dir.filePath(name).toStdString();
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }

    // The i / 251 term keeps the pattern from repeating every 256 bytes. Bytes one file buffer
    // apart always differ, by 5 or 6: byte 0 is 0 and byte 65536 is 5 (65536 * 7 is 0 modulo 256,
    // and 65536 / 251 is 261). Data taken from the wrong buffer therefore shows up in a
    // comparison.
    Bytes Pattern(std::size_t size)
    {
        Bytes bytes(size);
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = uint8_t(i * 7 + i / 251);
        return bytes;
    }

    // The file stream reads through a buffer of this many bytes.
    constexpr qint64 kFileBuffer = 64 * 1024;
    // Three buffers and a part.
    constexpr qint64 kFileSize = 3 * kFileBuffer + 100;

    // What a seek followed by a read leaves behind, to hold the file stream against the data
    // stream over the same bytes.
    struct Outcome
    {
        // Empty when both the seek and the read succeeded.
        QString error;
        // Filled only after a successful read; stays empty on failure, so a partly written
        // destination is not compared.
        Bytes bytes;
        uint64_t position = 0;
        uint64_t available = 0;
    };

    // Reads one byte at primeAt first (when not negative), so that a buffered stream holds the
    // bytes from there; then seeks and reads count bytes. A count beyond what the scratch buffer
    // holds must fail before anything is written.
    Outcome SeekAndRead(BinaryStream& stream, qint64 primeAt, qint64 offset, Direction direction, quint64 count)
    {
        Outcome outcome;
        if (primeAt >= 0)
        {
            // The priming read leaves the position at primeAt + 1, which is where a seek from the
            // current position starts.
            stream.Seek(primeAt, Direction::Begin);
            stream.ReadUInt8();
        }
        // Capped at 1 MiB, well above the 196708 bytes of the test file, so a read that can
        // succeed fits. Without the cap, a row asking for 2^62 bytes would fail here, in the
        // test's own allocation.
        Bytes scratch(std::min<quint64>(count, quint64(1) << 20));
        // Seek and read share one action: when the seek throws, the read is skipped, and the
        // position noted below is the one from before the seek.
        outcome.error = ErrorOf([&] {
            stream.Seek(offset, direction);
            stream.Read(scratch.data(), size_t(count));
            outcome.bytes = scratch;
        });
        outcome.position = stream.Tell();
        outcome.available = stream.AvailableBytes();
        return outcome;
    }
}

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table of the
// test it is named after, which then runs once per row; the names in addColumn and QFETCH must
// match.
class BinaryStreamTest : public QObject
{
    Q_OBJECT

private slots:
    // Positions assume streams of 8 bytes. Position 8, just after the last byte, is valid; 9 is
    // not.
    void seek_data()
    {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<BinaryStream::SeekDirection>("direction");
        QTest::addColumn<qint64>("expected"); // -1: "Invalid seek offset", position unchanged

        QTest::newRow("to the end from begin") << 0LL << 8LL << Direction::Begin << 8LL;
        QTest::newRow("past the end from begin") << 0LL << 9LL << Direction::Begin << -1LL;
        QTest::newRow("positive from end") << 0LL << 1LL << Direction::End << -1LL;
        QTest::newRow("negative from begin") << 0LL << -1LL << Direction::Begin << -1LL;
        QTest::newRow("before the start from current") << 0LL << -1LL << Direction::Current << -1LL;
        // 8 - 3 = 5.
        QTest::newRow("back from end") << 0LL << -3LL << Direction::End << 5LL;
        QTest::newRow("forward from current") << 2LL << 3LL << Direction::Current << 5LL;
        // 7 is meant to be none of the named directions; counted from position 2, one step forward
        // gives 3.
        QTest::newRow("unknown direction acts as current") << 2LL << 1LL << static_cast<Direction>(7) << 3LL;
    }

    // The same rule for every stream; a payload's is its own, whatever its holder has around it.
    void seek()
    {
        QFETCH(qint64, start);
        QFETCH(qint64, offset);
        QFETCH(BinaryStream::SeekDirection, direction);
        QFETCH(qint64, expected);

        QTemporaryDir dir;
        auto data = Stream(Bytes(8, 0xAA));
        ISOBMFF::BinaryFileStream file(WriteFile(dir, "eight", Bytes(8, 0xAA)));
        auto holder = Stream(Bytes(16, 0xAA));
        // Puts the payload over bytes 4 to 11 of the holder, with four bytes on either side. A
        // seek to 9 or to -1 would still land inside the holder, so the payload has to apply its
        // own bounds.
        holder.Seek(4, Direction::Begin);
        ISOBMFF::BinaryPayloadStream payload(holder, 8);
        for (BinaryStream* stream : std::initializer_list<BinaryStream*> { &data, &file, &payload })
        {
            // Outside the caught action, since the starting position must itself be valid in each
            // row.
            stream->Seek(start, Direction::Begin);
            const QString error = ErrorOf([&] { stream->Seek(offset, direction); });
            if (expected < 0)
            {
                QCOMPARE(error, QStringLiteral("Invalid seek offset"));
                QCOMPARE(stream->Tell(), uint64_t(start));
            }
            else
            {
                QVERIFY2(error.isEmpty(), qPrintable(error));
                QCOMPARE(stream->Tell(), uint64_t(expected));
                QCOMPARE(stream->AvailableBytes(), uint64_t(8 - expected));
            }
        }
    }

    // A box's payload read in place from its holder: its own bytes and no others, at their
    // absolute offsets, a payload inside a payload too, and each with a position of its own
    // however the reads take turns.
    void payloadsReadInPlace()
    {
        const QString notEnough = QStringLiteral("Invalid read - Not enough data available");
        Bytes bytes(16);
        for (uint8_t i = 0; i < 16; ++i)
            bytes[i] = i;
        // Each byte's value is its index, so a value read tells where it came from; the holder
        // itself starts at file offset 1000.
        auto holder = Stream(bytes, 1000);
        holder.Seek(4, Direction::Begin);
        // The payload starts at the holder's current position: 1000 + 4 = 1004, covering bytes 4
        // to 11.
        ISOBMFF::BinaryPayloadStream outer(holder, 8);
        QCOMPARE(outer.FileOffset(), uint64_t(1004));
        QCOMPARE(outer.AvailableBytes(), uint64_t(8));

        QCOMPARE(outer.ReadUInt8(), uint8_t(4));
        // Positions count from the payload's start, so 2 is byte 6 of the holder, and the inner
        // payload covers bytes 6 to 9 at file offset 1006.
        outer.Seek(2, Direction::Begin);
        ISOBMFF::BinaryPayloadStream inner(outer, 4);
        QCOMPARE(inner.FileOffset(), uint64_t(1006));
        QCOMPARE(inner.ReadBigEndianUInt16(), uint16_t(0x0607));
        // Still byte 6: neither making the inner payload nor reading two bytes from it moved the
        // outer one.
        QCOMPARE(outer.ReadUInt8(), uint8_t(6));
        QCOMPARE(inner.ReadAllData(), (Bytes { 8, 9 }));

        // Never past its end, even where its holder goes on.
        QCOMPARE(ErrorOf([&] { inner.ReadUInt8(); }), notEnough);
        QCOMPARE(inner.Tell(), uint64_t(4));
        // Two bytes are left from position 6. Reading three fails, and so does making a payload of
        // three; the last read gets 10 and 11, which shows that neither failure moved the
        // position.
        outer.Seek(-2, Direction::End);
        QCOMPARE(ErrorOf([&] { outer.Read(3); }), notEnough);
        QCOMPARE(outer.Tell(), uint64_t(6));
        QCOMPARE(ErrorOf([&] { ISOBMFF::BinaryPayloadStream(outer, 3); }), notEnough);
        QCOMPARE(outer.Read(2), (Bytes { 10, 11 }));
    }

    void peekLeavesPosition()
    {
        Bytes bytes(16);
        for (uint8_t i = 0; i < 16; ++i)
            bytes[i] = i;
        auto stream = Stream(bytes);
        stream.Seek(2, Direction::Begin);
        uint8_t peeked[4] {};
        // The offset counts from the current position: 2 + 4 = 6, so the peek starts at byte 6.
        stream.Get(peeked, 4, 4);
        QCOMPARE(Bytes(peeked, peeked + 4), (Bytes { 6, 7, 8, 9 }));
        QCOMPARE(stream.Tell(), uint64_t(2));

        // Offset 4 lies within the six bytes but leaves only two of the four wanted, so the read
        // is what fails.
        QCOMPARE(ErrorOf([] {
                     uint8_t b[4];
                     Stream(Bytes(6)).Get(b, 4, 4);
                 }),
                 QStringLiteral("Invalid read - Not enough data available"));
        // Offset 4 lies beyond the three bytes, so the failure is that of a seek, not of a read.
        QCOMPARE(ErrorOf([] {
                     uint8_t b[4];
                     Stream(Bytes(3)).Get(b, 4, 4);
                 }),
                 QStringLiteral("Invalid seek offset"));
        // 2^63 is one more than a signed 64-bit offset can hold, so the conversion fails before
        // any seek.
        QCOMPARE(ErrorOf([] {
                     uint8_t b[4];
                     Stream(Bytes(3)).Get(b, uint64_t(1) << 63, 4);
                 }),
                 QStringLiteral("Bad numeric cast"));
    }

    void typedReaders()
    {
        // 66051 is 0x010203; below, the bytes 1 and 2 give 0x0201 = 513 in little-endian order and
        // 0x0102 = 258 in big-endian order.
        QCOMPARE(Stream({ 1, 2, 3 }).ReadBigEndianUInt24(), 66051u);
        QCOMPARE(Stream({ 1, 2 }).ReadLittleEndianUInt16(), uint16_t(513));
        QCOMPARE(Stream({ 1, 2 }).ReadBigEndianUInt16(), uint16_t(258));
        QCOMPARE(Stream({ 1, 2, 3, 4 }).ReadBigEndianUInt32(), 0x01020304u);
        QCOMPARE(Stream({ 1, 2, 3, 4 }).ReadLittleEndianUInt32(), 0x04030201u);
        QCOMPARE(Stream({ 1, 2, 3, 4, 5, 6, 7, 8 }).ReadBigEndianUInt64(), 0x0102030405060708ull);
        QCOMPARE(Stream({ 1, 2, 3, 4, 5, 6, 7, 8 }).ReadLittleEndianUInt64(), 0x0807060504030201ull);
        QCOMPARE(Stream({ 0xFF }).ReadInt8(), int8_t(-1));
        QCOMPARE(Stream({ 0x12, 0x34 }).ReadUInt16(), uint16_t(0x3412)); // this machine is little-endian
    }

    void fixedPoint_data()
    {
        QTest::addColumn<Bytes>("bytes");
        QTest::addColumn<uint>("integerBits");
        QTest::addColumn<uint>("fractionalBits");
        QTest::addColumn<float>("expected");
        QTest::addColumn<quint64>("consumed");

        // The raw integer is divided by 2 to the number of fractional bits: 0x07800000 / 65536 =
        // 1920, and in the next row 0x00018000 / 65536 = 1.5.
        QTest::newRow("16.16 width") << Bytes { 0x07, 0x80, 0, 0 } << 16u << 16u << 1920.0f << 4ull;
        QTest::newRow("16.16 one and a half") << Bytes { 0, 1, 0x80, 0 } << 16u << 16u << 1.5f << 4ull;
        // 0x0180 / 256 = 1.5. The two 0xFF bytes must stay unread, which the consumed count of 2
        // confirms.
        QTest::newRow("8.8 reads two bytes") << Bytes { 1, 0x80, 0xFF, 0xFF } << 8u << 8u << 1.5f << 2ull;
    }

    void fixedPoint()
    {
        QFETCH(Bytes, bytes);
        QFETCH(uint, integerBits);
        QFETCH(uint, fractionalBits);
        QFETCH(float, expected);
        QFETCH(quint64, consumed);

        auto stream = Stream(bytes);
        QCOMPARE(stream.ReadBigEndianFixedPoint(integerBits, fractionalBits), expected);
        QCOMPARE(stream.Tell(), consumed);
    }

    void strings()
    {
        // The first byte is the length; the three bytes after it are all kept, the zero among them
        // included.
        const std::string pascal = Stream({ 3, 0x41, 0, 0x42 }).ReadPascalString();
        QCOMPARE(pascal.size(), size_t(3));
        QCOMPARE(pascal[1], '\0');

        // A string of fixed size ends at its first zero, yet all four bytes are consumed, so
        // whatever follows the field is read from the right place.
        auto fixed = Stream({ 0x41, 0x42, 0, 0x43 });
        QCOMPARE(fixed.ReadString(4), std::string("AB"));
        QCOMPARE(fixed.Tell(), uint64_t(4));

        // Here reading stops just after the zero, at position 3, leaving 0x43 unread.
        auto terminated = Stream({ 0x41, 0x42, 0, 0x43 });
        QCOMPARE(terminated.ReadNULLTerminatedString(), std::string("AB"));
        QCOMPARE(terminated.Tell(), uint64_t(3));
        // With no zero before the end of the data, the read fails instead of returning what it
        // has.
        QCOMPARE(ErrorOf([] {
                     Stream({ 0x41, 0x42 }).ReadNULLTerminatedString();
                 }),
                 QStringLiteral("Invalid read - Not enough data available"));

        // The expected text needs its explicit length of 4; built from the literal alone it would
        // end at the zero.
        QCOMPARE(Stream({ 'f', 't', 0, 'p' }).ReadFourCC(), std::string("ft\0p", 4));
    }

    void matrix()
    {
        Bytes bytes;
        // Nine big-endian words, row by row. The first eight hold their own place in the order, so
        // a getter that returned a neighbour's word would be noticed: U is the third and C the
        // fourth.
        for (uint32_t value : { 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 0x40000000u })
            for (int shift = 24; shift >= 0; shift -= 8)
                bytes.push_back(uint8_t(value >> shift));
        const auto m = Stream(bytes).ReadMatrix();
        QCOMPARE(m.GetA(), 1u);
        QCOMPARE(m.GetU(), 3u);
        QCOMPARE(m.GetC(), 4u);
        QCOMPARE(m.GetW(), 0x40000000u);
    }

    void readChecksBeforeAllocating()
    {
        auto stream = Stream({ 1, 2, 3 });
        QVERIFY(stream.Read(0).empty());
        // Nearly 4 GiB asked of three bytes must give the ordinary read error; allocating the
        // result first would claim that memory or fail with another exception.
        QCOMPARE(ErrorOf([&] { stream.Read(size_t(0xFFFFFFF8)); }),
                 QStringLiteral("Invalid read - Not enough data available"));
        QCOMPARE(stream.Tell(), uint64_t(0));
        // All three bytes are still there after the failed read.
        QCOMPARE(stream.ReadAllData(), (Bytes { 1, 2, 3 }));
        QVERIFY(!stream.HasBytesAvailable());
    }

    void fileOffsetAndCopies()
    {
        auto stream = Stream({ 1, 2, 3, 4 }, 1000);
        stream.Seek(3, Direction::Begin);
        // The file offset is where the stream's first byte lies in the file, so seeking does not
        // change it.
        QCOMPARE(stream.FileOffset(), uint64_t(1000));

        // A copy takes over the position and then moves on its own: it reads the fourth byte while
        // the original stays at 3.
        BinaryDataStream copy = stream;
        QCOMPARE(copy.Tell(), uint64_t(3));
        QCOMPARE(copy.ReadUInt8(), uint8_t(4));
        QCOMPARE(stream.Tell(), uint64_t(3));

        BinaryDataStream assigned;
        assigned = std::move(copy);
        QCOMPARE(assigned.FileOffset(), uint64_t(1000));
    }

    void fileStream()
    {
        // Opening a missing file does not throw; the error comes with the first use that needs the
        // file, while the file offset can still be asked for.
        ISOBMFF::BinaryFileStream missing("/nonexistent/file.mp4");
        QCOMPARE(ErrorOf([&] { missing.HasBytesAvailable(); }), QStringLiteral("Invalid file stream"));
        QCOMPARE(missing.FileOffset(), uint64_t(0));

        QTemporaryDir dir;
        const std::string emptyPath = dir.filePath("empty").toStdString();
        std::ofstream(emptyPath).close();
        ISOBMFF::BinaryFileStream empty(emptyPath);
        QVERIFY(!empty.HasBytesAvailable());

        const std::string path = dir.filePath("data").toStdString();
        // The literal has no zero byte within it, so inserting it as a C string writes all five
        // bytes.
        std::ofstream(path, std::ios::binary) << "\x01\x02\x03\x04\x05";
        ISOBMFF::BinaryFileStream file(path);
        file.Seek(1, Direction::Begin);
        // Two bytes from position 1 lead to position 3, with two bytes left. The four-byte read
        // then fails, and the next single byte is still the fourth one.
        QCOMPARE(file.ReadBigEndianUInt16(), uint16_t(0x0203));
        QCOMPARE(file.AvailableBytes(), uint64_t(2));
        QCOMPARE(ErrorOf([&] { file.ReadBigEndianUInt32(); }),
                 QStringLiteral("Invalid read - Not enough data available"));
        QCOMPARE(file.Tell(), uint64_t(3));
        QCOMPARE(file.ReadUInt8(), uint8_t(4));
    }

    void fileStreamReadsLikeDataStream_data()
    {
        QTest::addColumn<qint64>("primeAt");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<BinaryStream::SeekDirection>("direction");
        QTest::addColumn<quint64>("count");
        QTest::addColumn<QString>("error");

        const qint64 b = kFileBuffer;
        const qint64 size = kFileSize;
        const QString none;
        const QString notEnough = QStringLiteral("Invalid read - Not enough data available");
        const QString badSeek = QStringLiteral("Invalid seek offset");

        QTest::newRow("a read inside the buffer") << 0LL << 100LL << Direction::Begin << 16ull << none;
        // Three of the eight bytes are in the buffer primed at 0, the other five come after it.
        QTest::newRow("a read straddling the buffer's end") << 0LL << b - 3 << Direction::Begin << 8ull << none;
        QTest::newRow("a read where the buffer ends") << 0LL << b << Direction::Begin << 8ull << none;
        // The buffer was filled from 2 * b on, so position 5 lies before anything it holds.
        QTest::newRow("a seek back before the buffer") << 2 * b << 5LL << Direction::Begin << 8ull << none;
        QTest::newRow("a seek back to the buffer's first byte") << b + 10 << b + 10 << Direction::Begin << 8ull << none;
        QTest::newRow("a seek beyond the buffer") << 0LL << 2 * b + 7 << Direction::Begin << 8ull << none;
        QTest::newRow("a read the size of the buffer") << 0LL << 10LL << Direction::Begin << quint64(b) << none;
        QTest::newRow("a read larger than the buffer, from inside it")
            << 0LL << 1LL << Direction::Begin << quint64(2 * b) << none;
        QTest::newRow("the last bytes of the file") << 0LL << -5LL << Direction::End << 5ull << none;
        // Priming 10 bytes before the end leaves only those 10 to buffer. The read runs from size
        // - 20 to size - 5: ten bytes ahead of the buffer, then five that are in it.
        QTest::newRow("a read just before a buffer cut short by the end")
            << size - 10 << size - 20 << Direction::Begin << 15ull << none;
        QTest::newRow("nothing at the end") << 0LL << 0LL << Direction::End << 0ull << none;
        QTest::newRow("one byte past the end") << 0LL << -4LL << Direction::End << 5ull << notEnough;
        // From b, 3 * b bytes would reach 262144, beyond the 196708 of the file, though the count
        // itself still fits the scratch buffer.
        QTest::newRow("a large read past the end") << 0LL << b << Direction::Begin << quint64(3 * b) << notEnough;
        QTest::newRow("a 64-bit size") << 0LL << 8LL << Direction::Begin << (quint64(1) << 62) << notEnough;
        // The priming read leaves the position at 1, and 1 + (2^64 - 1) wraps to 0, so a bounds
        // check that added the two would wrongly let this through.
        QTest::newRow("the largest size") << 0LL << 0LL << Direction::Current << ~quint64(0) << notEnough;
        QTest::newRow("a seek past the end") << 0LL << size + 1 << Direction::Begin << 1ull << badSeek;
        // Added to position 1, the largest offset overflows a signed 64-bit sum; it must still be
        // reported as an invalid seek.
        QTest::newRow("the largest seek forward")
            << 0LL << std::numeric_limits<qint64>::max() << Direction::Current << 1ull << badSeek;
        // The smallest 64-bit value has no positive counterpart, so a check that negated it would
        // overflow.
        QTest::newRow("the largest seek back from the end")
            << 0LL << std::numeric_limits<qint64>::min() << Direction::End << 1ull << badSeek;
    }

    // The file stream reads through a buffer: whatever the buffer holds, it reads, fails and
    // moves exactly as the data stream over the same bytes does.
    void fileStreamReadsLikeDataStream()
    {
        QFETCH(qint64, primeAt);
        QFETCH(qint64, offset);
        QFETCH(BinaryStream::SeekDirection, direction);
        QFETCH(quint64, count);
        QFETCH(QString, error);

        QTemporaryDir dir;
        const Bytes bytes = Pattern(kFileSize);
        ISOBMFF::BinaryFileStream file(WriteFile(dir, "pattern", bytes));
        auto data = Stream(bytes);

        const Outcome read = SeekAndRead(file, primeAt, offset, direction, count);
        const Outcome expected = SeekAndRead(data, primeAt, offset, direction, count);
        // Both errors are also held against the table, since two streams that failed alike for the
        // wrong reason would agree with each other.
        QCOMPARE(read.error, error);
        QCOMPARE(expected.error, error);
        QCOMPARE(read.bytes, expected.bytes);
        QCOMPARE(read.position, expected.position);
        QCOMPARE(read.available, expected.available);
    }

    void fileThatShrinksFailsTheRead_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("shrunkTo");
        QTest::addColumn<qint64>("at");
        QTest::addColumn<qint64>("count");

        const qint64 b = kFileBuffer;
        QTest::newRow("a small read, through the buffer") << 64LL << 10LL << 0LL << 32LL;
        // The read covers b - 8 to b + 8 and the file now ends at b + 5, so 13 of the 16 bytes
        // remain.
        QTest::newRow("a small read across the new end") << 3 * b << b + 5 << b - 8 << 16LL;
        // Twice the buffer's size, of which only the first b + 5 bytes are still in the file.
        QTest::newRow("a large read, straight into its destination") << 3 * b << b + 5 << 0LL << 2 * b;
    }

    // A read of bytes that the file no longer holds fails, saying where the bytes stopped, and
    // leaves the position; the bytes it still holds remain readable.
    void fileThatShrinksFailsTheRead()
    {
        QFETCH(qint64, size);
        QFETCH(qint64, shrunkTo);
        QFETCH(qint64, at);
        QFETCH(qint64, count);

        QTemporaryDir dir;
        const Bytes bytes = Pattern(size_t(size));
        const std::string path = WriteFile(dir, "shrinking", bytes);
        // Must be opened before the file is shortened, so that the stream has measured the full
        // size; otherwise the read would fail as an ordinary one past the end.
        ISOBMFF::BinaryFileStream file(path);
        // Writes to the same path, truncating the file that the stream already has open.
        WriteFile(dir, "shrinking", Bytes(bytes.begin(), bytes.begin() + shrunkTo));

        file.Seek(at, Direction::Begin);
        Bytes read(static_cast<std::size_t>(count));
        // The offset in the message is absolute, the place where the file now ends, not the number
        // of bytes that were read.
        QCOMPARE(
            ErrorOf([&] { file.Read(read.data(), read.size()); }),
            QStringLiteral("Failed to read data at offset %1: the file ended before its measured size").arg(shrunkTo));
        QCOMPARE(file.Tell(), uint64_t(at));
        // Cuts the request down to what is left from the unchanged position: 10 bytes, 13 bytes
        // and b + 5 bytes in the three rows.
        read.resize(size_t(shrunkTo - at));
        file.Read(read.data(), read.size());
        QCOMPARE(read, Bytes(bytes.begin() + at, bytes.begin() + shrunkTo));
        QCOMPARE(file.Tell(), uint64_t(shrunkTo));
    }
};

// The tests need no event loop, so no application object is created. The moc output is included
// below because the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_APPLESS_MAIN(BinaryStreamTest)
#include "tst_binarystream.moc"
