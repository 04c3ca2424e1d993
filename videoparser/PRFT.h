#pragma once

#include <isobmff/Box.h>

namespace ISOBMFF
{
    // Producer reference time: one wall-clock instant (NTP) paired with a media time.
    class PRFT : public Box
    {
    public:
        static constexpr char FourCC[] = "prft";

        PRFT();

        void ReadData(Parser& parser, BinaryStream& stream) override;

        uint32_t GetNTPTimestampSeconds() const;
        uint32_t GetNTPTimestampFraction() const;
        uint64_t GetMediaTime() const;

        ISOBMFF_VALUE_SEMANTICS(PRFT)
    };
}
