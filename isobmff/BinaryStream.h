#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ISOBMFF
{
    class Matrix;

    // Abstract byte source with a position inside a known size. Four virtual primitives; the
    // typed readers are built on them, so every read is bounds checked by the implementation.
    class BinaryStream
    {
    public:
        enum class SeekDirection
        {
            Current = 0,
            Begin = 1,
            End = 2
        };

        virtual ~BinaryStream() = default;

        virtual void Read(uint8_t* buffer, size_t count) = 0;
        virtual uint64_t Tell() const = 0;
        virtual uint64_t FileOffset() const = 0;
        virtual void Seek(int64_t offset, SeekDirection direction) = 0;

        void Seek(int64_t offset);
        uint64_t AvailableBytes();
        bool HasBytesAvailable();
        void Get(uint8_t* buffer, uint64_t offset, size_t count);

        std::vector<uint8_t> Read(size_t count);
        std::vector<uint8_t> ReadAllData();

        uint8_t ReadUInt8();
        int8_t ReadInt8();
        uint16_t ReadUInt16();
        uint32_t ReadUInt32();
        uint64_t ReadUInt64();
        uint16_t ReadBigEndianUInt16();
        uint32_t ReadBigEndianUInt24();
        uint32_t ReadBigEndianUInt32();
        uint64_t ReadBigEndianUInt64();
        uint16_t ReadLittleEndianUInt16();
        uint32_t ReadLittleEndianUInt32();
        uint64_t ReadLittleEndianUInt64();
        float ReadBigEndianFixedPoint(unsigned integerBits, unsigned fractionalBits);
        float ReadLittleEndianFixedPoint(unsigned integerBits, unsigned fractionalBits);
        std::string ReadFourCC();
        std::string ReadPascalString();
        std::string ReadString(size_t size);
        std::string ReadNULLTerminatedString();
        Matrix ReadMatrix();

    protected:
        // The target of a seek, checked against the stream's size; throws "Invalid seek offset".
        static uint64_t SeekTarget(int64_t offset, SeekDirection direction, uint64_t position, uint64_t size);
        // Throws "Invalid read - Not enough data available" when count exceeds what is left.
        static void CheckReadable(size_t count, uint64_t position, uint64_t size);
    };
}
