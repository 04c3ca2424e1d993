#pragma once

#include "FullBox.h"

namespace ISOBMFF
{
    // Image spatial extents: the width and height an image item is shown at.
    class ISPE : public FullBox
    {
    public:
        static constexpr char FourCC[] = "ispe";

        ISPE();

        void ReadData(Parser& parser, BinaryStream& stream) override;
        Properties GetDisplayableProperties() const override;

        uint32_t GetDisplayWidth() const;
        uint32_t GetDisplayHeight() const;
        void SetDisplayWidth(uint32_t value);
        void SetDisplayHeight(uint32_t value);

        ISOBMFF_VALUE_SEMANTICS(ISPE)
    };
}
