#pragma once

#include "FullBox.h"

namespace ISOBMFF
{
    // Sync sample table: the numbers of the samples a decoder can start from.
    class STSS : public FullBox
    {
    public:
        static constexpr char FourCC[] = "stss";

        STSS();

        void ReadData(Parser& parser, BinaryStream& stream) override;
        Properties GetDisplayableProperties() const override;

        std::size_t GetEntryCount() const;
        // The index must be below GetEntryCount().
        uint32_t GetSampleNumber(std::size_t index) const;

        ISOBMFF_VALUE_SEMANTICS(STSS)
    };
}
