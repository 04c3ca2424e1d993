/*
 * Declares the box that holds a file's brands and minor version. ReadData also changes the parser
 * it is given, by setting the preferred string type from the major brand, while the setters change
 * only this object.
 */
#pragma once

#include "Box.h"

namespace ISOBMFF
{
    // File type box; its major brand decides how later boxes store their strings.
    class FTYP : public Box
    {
    public:
        static constexpr char FourCC[] = "ftyp";

        FTYP();

        void ReadData(Parser& parser, BinaryStream& stream) override;
        Properties GetDisplayableProperties() const override;

        std::string GetMajorBrand() const;
        void SetMajorBrand(const std::string& brand);
        uint32_t GetMinorVersion() const;
        void SetMinorVersion(uint32_t version);
        std::vector<std::string> GetCompatibleBrands() const;
        void SetCompatibleBrands(const std::vector<std::string>& brands);
        void AddCompatibleBrand(const std::string& brand);

        ISOBMFF_VALUE_SEMANTICS(FTYP)
    };
}
