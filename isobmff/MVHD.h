#pragma once

#include "FullBox.h"
#include "Matrix.h"

namespace ISOBMFF
{
    // Movie header: times, timescale, rate, volume and matrix of the whole presentation.
    class MVHD : public FullBox
    {
    public:
        static constexpr char FourCC[] = "mvhd";

        MVHD();

        void ReadData(Parser& parser, BinaryStream& stream) override;
        Properties GetDisplayableProperties() const override;

        uint64_t GetCreationTime() const;
        uint64_t GetModificationTime() const;
        uint32_t GetTimescale() const;
        uint64_t GetDuration() const;
        // Raw 16.16 fixed point, 0x00010000 for normal speed.
        uint32_t GetRate() const;
        // Raw 8.8 fixed point, 0x0100 for full volume.
        uint16_t GetVolume() const;
        Matrix GetMatrix() const;
        uint32_t GetNextTrackID() const;
        void SetCreationTime(uint64_t value);
        void SetModificationTime(uint64_t value);
        void SetTimescale(uint32_t value);
        void SetDuration(uint64_t value);
        void SetRate(uint32_t value);
        void SetVolume(uint16_t value);
        void SetMatrix(const Matrix& value);
        void SetNextTrackID(uint32_t value);

        ISOBMFF_VALUE_SEMANTICS(MVHD)
    };
}
