#pragma once

#include "FullBox.h"

namespace ISOBMFF
{
    // Decoding time to sample: runs of samples that share one decoding-time delta.
    class STTS : public FullBox
    {
    public:
        static constexpr char FourCC[] = "stts";

        STTS();

        void ReadData(Parser& parser, BinaryStream& stream) override;
        Properties GetDisplayableProperties() const override;

        std::size_t GetEntryCount() const;
        // The index must be below GetEntryCount().
        uint32_t GetSampleCount(std::size_t index) const;
        // The run's decoding-time delta, in media timescale units.
        uint32_t GetSampleOffset(std::size_t index) const;

        ISOBMFF_VALUE_SEMANTICS(STTS)
    };
}
