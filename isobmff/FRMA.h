/*
 * Declares a box that holds one four-character format code, filled by ReadData or SetDataFormat
 * and shown among its properties.
 */
#pragma once

#include "Box.h"

namespace ISOBMFF
{
    // Original format of a protected sample entry.
    class FRMA : public Box
    {
    public:
        static constexpr char FourCC[] = "frma";

        FRMA();

        void ReadData(Parser& parser, BinaryStream& stream) override;
        Properties GetDisplayableProperties() const override;

        std::string GetDataFormat() const;
        void SetDataFormat(const std::string& value);

        ISOBMFF_VALUE_SEMANTICS(FRMA)
    };
}
