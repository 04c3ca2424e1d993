#pragma once

#include "FullBox.h"

namespace ISOBMFF
{
    // Scheme type of a protected sample entry; flag 1 says a scheme URI follows.
    class SCHM : public FullBox
    {
    public:
        static constexpr char FourCC[] = "schm";

        SCHM();

        void ReadData(Parser& parser, BinaryStream& stream) override;
        Properties GetDisplayableProperties() const override;

        std::string GetSchemeType() const;
        uint32_t GetSchemeVersion() const;
        std::string GetSchemeURI() const;
        void SetSchemeType(const std::string& value);
        void SetSchemeVersion(uint32_t value);
        void SetSchemeURI(const std::string& value);

        ISOBMFF_VALUE_SEMANTICS(SCHM)
    };
}
