#include <isobmff/BinaryDataStream.h>
#include <isobmff/BinaryFileStream.h>
#include <isobmff/Matrix.h>

#include "ParsedBoxes.h"

#include <QTemporaryDir>
#include <QTest>

#include <fstream>

using ISOBMFF::BinaryDataStream;
using ISOBMFF::BinaryStream;
using Bytes = std::vector<uint8_t>;
using Direction = BinaryStream::SeekDirection;

using ParsedBoxes::ErrorOf;

Q_DECLARE_METATYPE(Bytes)
Q_DECLARE_METATYPE(BinaryStream::SeekDirection)

namespace
{
    BinaryDataStream Stream(const Bytes& bytes, uint64_t fileOffset = 0) { return BinaryDataStream(bytes, fileOffset); }
}

class BinaryStreamTest : public QObject
{
    Q_OBJECT

private slots:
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
        QTest::newRow("back from end") << 0LL << -3LL << Direction::End << 5LL;
        QTest::newRow("forward from current") << 2LL << 3LL << Direction::Current << 5LL;
        QTest::newRow("unknown direction acts as current") << 2LL << 1LL << static_cast<Direction>(7) << 3LL;
    }

    void seek()
    {
        QFETCH(qint64, start);
        QFETCH(qint64, offset);
        QFETCH(BinaryStream::SeekDirection, direction);
        QFETCH(qint64, expected);

        auto stream = Stream(Bytes(8, 0xAA));
        stream.Seek(start, Direction::Begin);
        const QString error = ErrorOf([&] { stream.Seek(offset, direction); });
        if (expected < 0)
        {
            QCOMPARE(error, QStringLiteral("Invalid seek offset"));
            QCOMPARE(stream.Tell(), uint64_t(start));
        }
        else
        {
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QCOMPARE(stream.Tell(), uint64_t(expected));
            QCOMPARE(stream.AvailableBytes(), uint64_t(8 - expected));
        }
    }

    void peekLeavesPosition()
    {
        Bytes bytes(16);
        for (uint8_t i = 0; i < 16; ++i)
            bytes[i] = i;
        auto stream = Stream(bytes);
        stream.Seek(2, Direction::Begin);
        uint8_t peeked[4] {};
        stream.Get(peeked, 4, 4);
        QCOMPARE(Bytes(peeked, peeked + 4), (Bytes { 6, 7, 8, 9 }));
        QCOMPARE(stream.Tell(), uint64_t(2));

        QCOMPARE(ErrorOf([] {
                     uint8_t b[4];
                     Stream(Bytes(6)).Get(b, 4, 4);
                 }),
                 QStringLiteral("Invalid read - Not enough data available"));
        QCOMPARE(ErrorOf([] {
                     uint8_t b[4];
                     Stream(Bytes(3)).Get(b, 4, 4);
                 }),
                 QStringLiteral("Invalid seek offset"));
        QCOMPARE(ErrorOf([] {
                     uint8_t b[4];
                     Stream(Bytes(3)).Get(b, uint64_t(1) << 63, 4);
                 }),
                 QStringLiteral("Bad numeric cast"));
    }

    void typedReaders()
    {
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

        QTest::newRow("16.16 width") << Bytes { 0x07, 0x80, 0, 0 } << 16u << 16u << 1920.0f << 4ull;
        QTest::newRow("16.16 one and a half") << Bytes { 0, 1, 0x80, 0 } << 16u << 16u << 1.5f << 4ull;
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
        const std::string pascal = Stream({ 3, 0x41, 0, 0x42 }).ReadPascalString();
        QCOMPARE(pascal.size(), size_t(3));
        QCOMPARE(pascal[1], '\0');

        auto fixed = Stream({ 0x41, 0x42, 0, 0x43 });
        QCOMPARE(fixed.ReadString(4), std::string("AB"));
        QCOMPARE(fixed.Tell(), uint64_t(4));

        auto terminated = Stream({ 0x41, 0x42, 0, 0x43 });
        QCOMPARE(terminated.ReadNULLTerminatedString(), std::string("AB"));
        QCOMPARE(terminated.Tell(), uint64_t(3));
        QCOMPARE(ErrorOf([] {
                     Stream({ 0x41, 0x42 }).ReadNULLTerminatedString();
                 }),
                 QStringLiteral("Invalid read - Not enough data available"));

        QCOMPARE(Stream({ 'f', 't', 0, 'p' }).ReadFourCC(), std::string("ft\0p", 4));
    }

    void matrix()
    {
        Bytes bytes;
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
        QCOMPARE(ErrorOf([&] { stream.Read(size_t(0xFFFFFFF8)); }),
                 QStringLiteral("Invalid read - Not enough data available"));
        QCOMPARE(stream.Tell(), uint64_t(0));
        QCOMPARE(stream.ReadAllData(), (Bytes { 1, 2, 3 }));
        QVERIFY(!stream.HasBytesAvailable());
    }

    void fileOffsetAndCopies()
    {
        auto stream = Stream({ 1, 2, 3, 4 }, 1000);
        stream.Seek(3, Direction::Begin);
        QCOMPARE(stream.FileOffset(), uint64_t(1000));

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
        ISOBMFF::BinaryFileStream missing("/nonexistent/file.mp4");
        QCOMPARE(ErrorOf([&] { missing.HasBytesAvailable(); }), QStringLiteral("Invalid file stream"));
        QCOMPARE(missing.FileOffset(), uint64_t(0));

        QTemporaryDir dir;
        const std::string emptyPath = dir.filePath("empty").toStdString();
        std::ofstream(emptyPath).close();
        ISOBMFF::BinaryFileStream empty(emptyPath);
        QVERIFY(!empty.HasBytesAvailable());

        const std::string path = dir.filePath("data").toStdString();
        std::ofstream(path, std::ios::binary) << "\x01\x02\x03\x04\x05";
        ISOBMFF::BinaryFileStream file(path);
        file.Seek(1, Direction::Begin);
        QCOMPARE(file.ReadBigEndianUInt16(), uint16_t(0x0203));
        QCOMPARE(file.AvailableBytes(), uint64_t(2));
        QCOMPARE(ErrorOf([&] { file.ReadBigEndianUInt32(); }),
                 QStringLiteral("Invalid read - Not enough data available"));
        QCOMPARE(file.Tell(), uint64_t(3));
        QCOMPARE(file.ReadUInt8(), uint8_t(4));
    }

    void fileThatShrinksFailsTheRead()
    {
        QTemporaryDir dir;
        const std::string path = dir.filePath("shrinking").toStdString();
        std::ofstream(path, std::ios::binary) << std::string(64, 'x');
        ISOBMFF::BinaryFileStream file(path);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(10, 'x');

        uint8_t buffer[32];
        QCOMPARE(ErrorOf([&] { file.Read(buffer, sizeof buffer); }),
                 QStringLiteral("Invalid read - Not enough data available"));
        QCOMPARE(file.Tell(), uint64_t(0));
        file.Read(buffer, 10);
        QCOMPARE(file.Tell(), uint64_t(10));
    }
};

QTEST_APPLESS_MAIN(BinaryStreamTest)
#include "tst_binarystream.moc"
