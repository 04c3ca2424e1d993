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
        uint32_t timescale = 0;
        uint64_t duration = 0;
        uint32_t rate = 0;
        uint16_t volume = 0;
        uint16_t reserved1 = 0;
        std::array<uint32_t, 2> reserved2 {};
        Matrix matrix;
        std::array<uint32_t, 6> predefined {};
        uint32_t nextTrackID = 0;
    };

    MVHD::MVHD() : FullBox(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(MVHD, FullBox)

    void MVHD::ReadData(Parser& parser, BinaryStream& stream)
    {
        FullBox::ReadData(parser, stream);
        const uint8_t version = GetVersion();

        impl->creationTime = Detail::ReadVersionedUInt(stream, version);
        impl->modificationTime = Detail::ReadVersionedUInt(stream, version);
        impl->timescale = stream.ReadBigEndianUInt32();
        impl->duration = Detail::ReadVersionedUInt(stream, version);
        impl->rate = stream.ReadBigEndianUInt32();
        impl->volume = stream.ReadBigEndianUInt16();
        impl->reserved1 = stream.ReadBigEndianUInt16();
        for (auto& word : impl->reserved2)
            word = stream.ReadBigEndianUInt32();
        impl->matrix = stream.ReadMatrix();
        for (auto& word : impl->predefined)
            word = stream.ReadBigEndianUInt32();
        impl->nextTrackID = stream.ReadBigEndianUInt32();
    }

    DisplayableObject::Properties MVHD::GetDisplayableProperties() const
    {
        auto properties = FullBox::GetDisplayableProperties();
        properties.emplace_back("Creation time", std::to_string(impl->creationTime));
        properties.emplace_back("Modification time", std::to_string(impl->modificationTime));
        properties.emplace_back("Timescale", std::to_string(impl->timescale));
        properties.emplace_back("Duration", std::to_string(impl->duration));
        properties.emplace_back("Rate", std::to_string(impl->rate));
        properties.emplace_back("Volume", std::to_string(impl->volume));
        properties.emplace_back("Matrix", impl->matrix.ToString());
        properties.emplace_back("Next track ID", std::to_string(impl->nextTrackID));
        return properties;
    }

    uint64_t MVHD::GetCreationTime() const { return impl->creationTime; }
    uint64_t MVHD::GetModificationTime() const { return impl->modificationTime; }
    uint32_t MVHD::GetTimescale() const { return impl->timescale; }
    uint64_t MVHD::GetDuration() const { return impl->duration; }
    uint32_t MVHD::GetRate() const { return impl->rate; }
    uint16_t MVHD::GetVolume() const { return impl->volume; }
    Matrix MVHD::GetMatrix() const { return impl->matrix; }
    uint32_t MVHD::GetNextTrackID() const { return impl->nextTrackID; }
    void MVHD::SetCreationTime(uint64_t value) { impl->creationTime = value; }
    void MVHD::SetModificationTime(uint64_t value) { impl->modificationTime = value; }
    void MVHD::SetTimescale(uint32_t value) { impl->timescale = value; }
    void MVHD::SetDuration(uint64_t value) { impl->duration = value; }
    void MVHD::SetRate(uint32_t value) { impl->rate = value; }
    void MVHD::SetVolume(uint16_t value) { impl->volume = value; }
    void MVHD::SetMatrix(const Matrix& value) { impl->matrix = value; }
    void MVHD::SetNextTrackID(uint32_t value) { impl->nextTrackID = value; }
}
