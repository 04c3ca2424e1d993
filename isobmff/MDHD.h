/*
 * Declares the media header box, which is both a full box and a container of displayable objects.
 * WriteDescription is overridden here to join the output of the two bases.
 */
#pragma once

#include "DisplayableObjectContainer.h"
#include "FullBox.h"

namespace ISOBMFF
{
    // Media header: times, timescale and language of one track's media.
    class MDHD : public FullBox, public DisplayableObjectContainer
    {
    public:
        static constexpr char FourCC[] = "mdhd";

        MDHD();

        void ReadData(Parser& parser, BinaryStream& stream) override;
        Properties GetDisplayableProperties() const override;
        void WriteDescription(std::ostream& os, std::size_t indentLevel) const override;
        std::vector<std::shared_ptr<DisplayableObject>> GetDisplayableObjects() const override;

        uint64_t GetCreationTime() const;
        uint64_t GetModificationTime() const;
        // Units per second for the duration; the raw number is returned, 0 included.
        uint32_t GetTimescale() const;
        uint64_t GetDuration() const;
        uint8_t GetPad() const;
        // Letters are passed in and out as 5-bit values without the 0x60 offset, so "e" is 5.
        uint8_t GetLanguage0() const;
        uint8_t GetLanguage1() const;
        uint8_t GetLanguage2() const;
        uint16_t GetPredefined() const;
        void SetCreationTime(uint64_t value);
        void SetModificationTime(uint64_t value);
        void SetTimescale(uint32_t value);
        void SetDuration(uint64_t value);
        void SetPad(uint8_t value);
        void SetLanguage0(uint8_t value);
        void SetLanguage1(uint8_t value);
        void SetLanguage2(uint8_t value);
        void SetPredefined(uint16_t value);

        // Keep this at the end of the class: the macro finishes with a private section, which
        // would apply to anything declared below it.
        ISOBMFF_VALUE_SEMANTICS(MDHD)
    };
}
