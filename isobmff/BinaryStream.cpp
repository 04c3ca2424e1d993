/*
 * Builds the typed readers, the seek arithmetic and the bounds check on top of the virtual Read,
 * Tell and Seek. A typed read fetches a fixed number of bytes through the virtual Read, then
 * assembles them by shifting, so the result does not depend on alignment. Variable-length reads
 * compare their size with the bytes left before they allocate. SeekTarget and CheckReadable hold
 * no state: implementations pass in their own position and size.
 */
#include "BinaryStream.h"

#include "Matrix.h"

#include <array>
#include <bit>
#include <limits>
#include <stdexcept>

namespace ISOBMFF
{
    namespace
    {
        const char* const notEnoughData = "Invalid read - Not enough data available";

        template <std::size_t N>
        std::array<uint8_t, N> ReadBytes(BinaryStream& stream)
        {
            std::array<uint8_t, N> bytes {};
            stream.Read(bytes.data(), N);
            return bytes;
        }

        // Each step moves the earlier bytes up by eight bits, so the first byte ends up the most
        // significant: 01 02 gives 0x01, then 0x0102, which is 258.
        template <typename T, std::size_t N>
        T BigEndian(const std::array<uint8_t, N>& bytes)
        {
            T value = 0;
            for (uint8_t byte : bytes)
                value = static_cast<T>((value << 8) | byte);
            return value;
        }

        template <typename T, std::size_t N>
        T LittleEndian(const std::array<uint8_t, N>& bytes)
        {
            T value = 0;
            // Walks from the last byte to the first, so 01 02 gives 0x0201, which is 513. The
            // index runs one ahead because an unsigned i could not count down past zero.
            for (std::size_t i = N; i > 0; --i)
                value = static_cast<T>((value << 8) | bytes[i - 1]);
            return value;
        }

        template <typename T>
        T NativeEndian(BinaryStream& stream)
        {
            const auto bytes = ReadBytes<sizeof(T)>(stream);
            // The host's byte order is chosen at compile time, so the same stream bytes give
            // different numbers on different hosts. Fields with a fixed order need the explicitly
            // named readers.
            if constexpr (std::endian::native == std::endian::big)
                return BigEndian<T>(bytes);
            else
                return LittleEndian<T>(bytes);
        }

        // Adds the integer part to the fraction scaled by its range: raw 0x00018000 with 16
        // fractional bits is 1 + 32768 / 65536 = 1.5.
        float FixedPoint(uint32_t raw, unsigned fractionalBits)
        {
            const uint64_t mask = (uint64_t { 1 } << fractionalBits) - 1;
            return static_cast<float>(raw >> fractionalBits)
                + static_cast<float>(raw & mask) / static_cast<float>(uint64_t { 1 } << fractionalBits);
        }
    }

    uint64_t BinaryStream::SeekTarget(int64_t offset, SeekDirection direction, uint64_t position, uint64_t size)
    {
        uint64_t target = 0;
        switch (direction)
        {
        case SeekDirection::End:
            if (offset > 0)
                throw std::runtime_error("Invalid seek offset");
            // A negative offset converts modulo 2^64, so the addition subtracts: size 100 and
            // offset -10 give 90.
            target = size + static_cast<uint64_t>(offset);
            break;
        case SeekDirection::Begin:
            if (offset < 0)
                throw std::runtime_error("Invalid seek offset");
            target = static_cast<uint64_t>(offset);
            break;
        default:
            // Either sign is allowed here. Position 5 with offset -10 wraps to 2^64 - 5, which the
            // size check below rejects.
            target = position + static_cast<uint64_t>(offset);
            break;
        }
        // Unsigned wrap-around turns every target before the start into a huge value as well.
        if (target > size)
            throw std::runtime_error("Invalid seek offset");
        // A target equal to the size passes: the end is a valid position with nothing left to
        // read.
        return target;
    }

    void BinaryStream::CheckReadable(size_t count, uint64_t position, uint64_t size)
    {
        // Comparing with the remainder avoids the overflow that position + count could have. It
        // relies on position not exceeding size, or the subtraction would wrap to a huge
        // remainder.
        if (count > size - position)
            throw std::runtime_error(notEnoughData);
    }

    void BinaryStream::Seek(int64_t offset) { Seek(offset, SeekDirection::Current); }

    // Measures by seeking to the end and back, which is why it is not const although the position
    // ends where it began.
    uint64_t BinaryStream::AvailableBytes()
    {
        const uint64_t position = Tell();
        Seek(0, SeekDirection::End);
        const uint64_t end = Tell();
        Seek(static_cast<int64_t>(position), SeekDirection::Begin);
        return end - position;
    }

    bool BinaryStream::HasBytesAvailable() { return AvailableBytes() != 0; }

    // Peeks at bytes ahead. The offset counts from the current position, not from the start: at
    // position 8, offset 4 reads from 12 and then returns to 8.
    void BinaryStream::Get(uint8_t* buffer, uint64_t offset, size_t count)
    {
        const uint64_t position = Tell();
        // A larger value would turn negative in the cast below and seek backwards.
        if (offset > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            throw std::runtime_error("Bad numeric cast");
        Seek(static_cast<int64_t>(offset), SeekDirection::Current);
        Read(buffer, count);
        Seek(static_cast<int64_t>(position), SeekDirection::Begin);
    }

    std::vector<uint8_t> BinaryStream::Read(size_t count)
    {
        if (count == 0)
            return {};
        // Sizes come straight from the file: check them before allocating anything.
        if (count > AvailableBytes())
            throw std::runtime_error(notEnoughData);
        std::vector<uint8_t> bytes(count);
        Read(bytes.data(), count);
        return bytes;
    }

    // Takes what is left from the current position, so fields already read are not included; at
    // the end it returns an empty vector.
    std::vector<uint8_t> BinaryStream::ReadAllData() { return Read(AvailableBytes()); }

    uint8_t BinaryStream::ReadUInt8() { return ReadBytes<1>(*this)[0]; }
    int8_t BinaryStream::ReadInt8() { return static_cast<int8_t>(ReadUInt8()); }
    uint16_t BinaryStream::ReadUInt16() { return NativeEndian<uint16_t>(*this); }
    uint32_t BinaryStream::ReadUInt32() { return NativeEndian<uint32_t>(*this); }
    uint64_t BinaryStream::ReadUInt64() { return NativeEndian<uint64_t>(*this); }
    uint16_t BinaryStream::ReadBigEndianUInt16() { return BigEndian<uint16_t>(ReadBytes<2>(*this)); }
    // Three bytes fill the low 24 bits and the top byte stays zero.
    uint32_t BinaryStream::ReadBigEndianUInt24() { return BigEndian<uint32_t>(ReadBytes<3>(*this)); }
    uint32_t BinaryStream::ReadBigEndianUInt32() { return BigEndian<uint32_t>(ReadBytes<4>(*this)); }
    uint64_t BinaryStream::ReadBigEndianUInt64() { return BigEndian<uint64_t>(ReadBytes<8>(*this)); }
    uint16_t BinaryStream::ReadLittleEndianUInt16() { return LittleEndian<uint16_t>(ReadBytes<2>(*this)); }
    uint32_t BinaryStream::ReadLittleEndianUInt32() { return LittleEndian<uint32_t>(ReadBytes<4>(*this)); }
    uint64_t BinaryStream::ReadLittleEndianUInt64() { return LittleEndian<uint64_t>(ReadBytes<8>(*this)); }

    float BinaryStream::ReadBigEndianFixedPoint(unsigned integerBits, unsigned fractionalBits)
    {
        // The sum of the bits only selects the width: 8 + 8 reads two bytes, and any sum other
        // than 16 reads four.
        const uint32_t raw = integerBits + fractionalBits == 16 ? ReadBigEndianUInt16() : ReadBigEndianUInt32();
        return FixedPoint(raw, fractionalBits);
    }

    float BinaryStream::ReadLittleEndianFixedPoint(unsigned integerBits, unsigned fractionalBits)
    {
        const uint32_t raw = integerBits + fractionalBits == 16 ? ReadLittleEndianUInt16() : ReadLittleEndianUInt32();
        return FixedPoint(raw, fractionalBits);
    }

    std::string BinaryStream::ReadFourCC()
    {
        const auto bytes = ReadBytes<4>(*this);
        return std::string(bytes.begin(), bytes.end());
    }

    // The first byte is the length, so the text has at most 255 bytes; a length of zero gives an
    // empty string.
    std::string BinaryStream::ReadPascalString()
    {
        const auto bytes = Read(ReadUInt8());
        return std::string(bytes.begin(), bytes.end());
    }

    std::string BinaryStream::ReadString(size_t size)
    {
        const auto bytes = Read(size);
        std::string text(bytes.begin(), bytes.end());
        // All size bytes are consumed even when the text ends early, so the next field starts in
        // the right place. Without a zero byte, find returns npos and the whole text is kept.
        return text.substr(0, text.find('\0'));
    }

    std::string BinaryStream::ReadNULLTerminatedString()
    {
        std::string text;
        // The terminator is consumed but not stored. If none comes, ReadUInt8 throws at the end of
        // the stream, which ends the loop.
        for (uint8_t byte = ReadUInt8(); byte != 0; byte = ReadUInt8())
            text.push_back(static_cast<char>(byte));
        return text;
    }

    Matrix BinaryStream::ReadMatrix()
    {
        // Nine values in stream order, 36 bytes, passed on as raw integers without fixed-point
        // conversion.
        std::array<uint32_t, 9> values {};
        for (auto& value : values)
            value = ReadBigEndianUInt32();
        return Matrix(values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7],
                      values[8]);
    }
}
