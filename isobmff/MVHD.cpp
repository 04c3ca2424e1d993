/*
 * Parses the movie header, whose field widths depend on the box version, into a record that the
 * accessors and the property list read from. Fixed-point values are stored and shown as raw
 * integers, with no conversion on the way. The reserved and predefined words are read in their
 * places as well, because every later field is found only by its position in the stream.
 */
#include "MVHD.h"

#include "BinaryStream.h"
#include "detail/VersionedField.h"

#include <array>

namespace ISOBMFF
{
    class MVHD::IMPL
    {
    public:
        uint64_t creationTime = 0;
        uint64_t modificationTime = 0;
        // Time units per second for the duration: 1800 units at a timescale of 600 are three
        // seconds. The default is 0, so check it before dividing.
        uint32_t timescale = 0;
        uint64_t duration = 0;
        uint32_t rate = 0;
        uint16_t volume = 0;
        uint16_t reserved1 = 0;
        std::array<uint32_t, 2> reserved2 {};
        // Starts with all nine values at 0, which is not the identity matrix. A header built in
        // memory needs SetMatrix to get a usable transformation.
        Matrix matrix;
        std::array<uint32_t, 6> predefined {};
        uint32_t nextTrackID = 0;
    };

    MVHD::MVHD() : FullBox(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(MVHD, FullBox)

    void MVHD::ReadData(Parser& parser, BinaryStream& stream)
    {
        FullBox::ReadData(parser, stream);
        // Must come after the full-box header read, which sets it. The version governs the two
        // times and the duration only; the remaining fields have the same size in every version.
        const uint8_t version = GetVersion();

        m_impl->creationTime = Detail::ReadVersionedUInt(stream, version);
        m_impl->modificationTime = Detail::ReadVersionedUInt(stream, version);
        m_impl->timescale = stream.ReadBigEndianUInt32();
        m_impl->duration = Detail::ReadVersionedUInt(stream, version);
        m_impl->rate = stream.ReadBigEndianUInt32();
        m_impl->volume = stream.ReadBigEndianUInt16();
        // This and the next two words are 10 bytes that lie between the volume and the matrix.
        // Leaving out any of them would shift the matrix and all that follows.
        m_impl->reserved1 = stream.ReadBigEndianUInt16();
        for (auto& word : m_impl->reserved2)
            word = stream.ReadBigEndianUInt32();
        m_impl->matrix = stream.ReadMatrix();
        // Six words, 24 bytes, that have to be consumed to reach the next track ID.
        for (auto& word : m_impl->predefined)
            word = stream.ReadBigEndianUInt32();
        m_impl->nextTrackID = stream.ReadBigEndianUInt32();
    }

    DisplayableObject::Properties MVHD::GetDisplayableProperties() const
    {
        auto properties = FullBox::GetDisplayableProperties();
        properties.emplace_back("Creation time", std::to_string(m_impl->creationTime));
        properties.emplace_back("Modification time", std::to_string(m_impl->modificationTime));
        properties.emplace_back("Timescale", std::to_string(m_impl->timescale));
        properties.emplace_back("Duration", std::to_string(m_impl->duration));
        // Printed as the raw integer, so normal speed, 0x00010000, appears as 65536. In the same
        // way full volume, 0x0100, appears as 256.
        properties.emplace_back("Rate", std::to_string(m_impl->rate));
        properties.emplace_back("Volume", std::to_string(m_impl->volume));
        properties.emplace_back("Matrix", m_impl->matrix.ToString());
        properties.emplace_back("Next track ID", std::to_string(m_impl->nextTrackID));
        return properties;
    }

    uint64_t MVHD::GetCreationTime() const { return m_impl->creationTime; }
    uint64_t MVHD::GetModificationTime() const { return m_impl->modificationTime; }
    uint32_t MVHD::GetTimescale() const { return m_impl->timescale; }
    uint64_t MVHD::GetDuration() const { return m_impl->duration; }
    uint32_t MVHD::GetRate() const { return m_impl->rate; }
    uint16_t MVHD::GetVolume() const { return m_impl->volume; }
    Matrix MVHD::GetMatrix() const { return m_impl->matrix; }
    // Returned as stored; adding tracks elsewhere does not advance it, so a caller that assigns an
    // ID has to update it through SetNextTrackID.
    uint32_t MVHD::GetNextTrackID() const { return m_impl->nextTrackID; }
    void MVHD::SetCreationTime(uint64_t value) { m_impl->creationTime = value; }
    void MVHD::SetModificationTime(uint64_t value) { m_impl->modificationTime = value; }
    void MVHD::SetTimescale(uint32_t value) { m_impl->timescale = value; }
    void MVHD::SetDuration(uint64_t value) { m_impl->duration = value; }
    void MVHD::SetRate(uint32_t value) { m_impl->rate = value; }
    void MVHD::SetVolume(uint16_t value) { m_impl->volume = value; }
    void MVHD::SetMatrix(const Matrix& value) { m_impl->matrix = value; }
    void MVHD::SetNextTrackID(uint32_t value) { m_impl->nextTrackID = value; }
}
