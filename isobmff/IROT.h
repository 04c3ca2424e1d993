/*
 * Declares the rotation property of an image item.
 */
#pragma once

#include "Box.h"

namespace ISOBMFF
{
    // Image rotation, in anticlockwise quarter turns (0 to 3).
    class IROT : public Box
    {
    public:
        static constexpr char FourCC[] = "irot";

        IROT();

        void ReadData(Parser& parser, BinaryStream& stream) override;
        Properties GetDisplayableProperties() const override;

        uint8_t GetAngle() const;
        void SetAngle(uint8_t value);

        // Stays last in the class, because the macro ends in a private section that would hide
        // members declared after it.
        ISOBMFF_VALUE_SEMANTICS(IROT)
    };
}
