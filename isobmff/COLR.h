#pragma once

#include "Box.h"

namespace ISOBMFF
{
    // Colour information: coded colour parameters ("nclx"), an ICC profile ("rICC", "prof"),
    // or another colour type whose bytes are kept raw (GetData).
    class COLR : public Box
    {
    public:
        static constexpr char FourCC[] = "colr";

        COLR();

        void ReadData(Parser& parser, BinaryStream& stream) override;
        Properties GetDisplayableProperties() const override;

        std::string GetColourType() const;
        uint16_t GetColourPrimaries() const;
        uint16_t GetTransferCharacteristics() const;
        uint16_t GetMatrixCoefficients() const;
        bool GetFullRangeFlag() const;
        std::vector<uint8_t> GetICCProfile() const;
        void SetColourType(const std::string& value);
        void SetColourPrimaries(uint16_t value);
        void SetTransferCharacteristics(uint16_t value);
        void SetMatrixCoefficients(uint16_t value);
        void SetFullRangeFlag(bool value);
        void SetICCProfile(const std::vector<uint8_t>& value);

        ISOBMFF_VALUE_SEMANTICS(COLR)
    };
}
