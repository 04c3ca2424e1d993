#pragma once

#include "OnvifMetaData.h"

#include <isobmff/Box.h>

namespace ISOBMFF
{
    // Device and export metadata of a signed export.
    class SUEP : public Box
    {
    public:
        static constexpr char FourCC[] = "suep";

        SUEP();

        void ReadData(Parser& parser, BinaryStream& stream) override;

        TavroParser::OnvifMetaData getMetaData() const;

        ISOBMFF_VALUE_SEMANTICS(SUEP)
    };
}
