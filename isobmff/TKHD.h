/*
 * Declares the track header box, whose fields are filled by ReadData or one at a time by the
 * setters. The getters return copies, so changing a returned matrix has no effect until it is
 * passed to SetMatrix().
 */
#pragma once

#include "FullBox.h"
#include "Matrix.h"

namespace ISOBMFF
{
    // Track header: identity, timing, matrix and picture size of one track.
    class TKHD : public FullBox
    {
    public:
        static constexpr char FourCC[] = "tkhd";

        TKHD();

        void ReadData(Parser& parser, BinaryStream& stream) override;
        Properties GetDisplayableProperties() const override;

        uint64_t GetCreationTime() const;
        uint64_t GetModificationTime() const;
        uint32_t GetTrackID() const;
        // 64 bits wide whatever the box version.
        uint64_t GetDuration() const;
        uint16_t GetLayer() const;
        uint16_t GetAlternateGroup() const;
        // The raw 8.8 fixed-point number: 256 means 1.0.
        uint16_t GetVolume() const;
        Matrix GetMatrix() const;
        // Already converted from 16.16 fixed point, unlike the volume.
        float GetWidth() const;
        float GetHeight() const;
        void SetCreationTime(uint64_t value);
        void SetModificationTime(uint64_t value);
        void SetTrackID(uint32_t value);
        void SetDuration(uint64_t value);
        void SetLayer(uint16_t value);
        void SetAlternateGroup(uint16_t value);
        void SetVolume(uint16_t value);
        void SetMatrix(Matrix value);
        void SetWidth(float value);
        void SetHeight(float value);

        ISOBMFF_VALUE_SEMANTICS(TKHD)
    };
}
