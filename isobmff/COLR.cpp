#include "COLR.h"

#include "BinaryStream.h"
#include "Utils.h"

namespace ISOBMFF
{
    class COLR::IMPL
    {
    public:
        std::string colourType;
        uint16_t colourPrimaries = 0;
        uint16_t transferCharacteristics = 0;
        uint16_t matrixCoefficients = 0;
        bool fullRangeFlag = false;
        std::vector<uint8_t> iccProfile;

        bool IsCoded() const { return colourType == "nclx"; }
        bool IsICC() const { return colourType == "rICC" || colourType == "prof"; }
    };

    COLR::COLR() : Box(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(COLR, Box)

    void COLR::ReadData(Parser& parser, BinaryStream& stream)
    {
        impl->colourType = stream.ReadFourCC();
        if (impl->IsCoded())
        {
            impl->colourPrimaries = stream.ReadBigEndianUInt16();
            impl->transferCharacteristics = stream.ReadBigEndianUInt16();
            impl->matrixCoefficients = stream.ReadBigEndianUInt16();
            impl->fullRangeFlag = (stream.ReadUInt8() & 0x80) != 0;
        }
        else if (impl->IsICC())
            impl->iccProfile = stream.ReadAllData();
        else
            Box::ReadData(parser, stream);
    }

    DisplayableObject::Properties COLR::GetDisplayableProperties() const
    {
        auto properties = Box::GetDisplayableProperties();
        properties.emplace_back("Colour type", impl->colourType);
        if (impl->IsCoded())
        {
            properties.emplace_back("Colour primaries", std::to_string(impl->colourPrimaries));
            properties.emplace_back("Transfer characteristics", std::to_string(impl->transferCharacteristics));
            properties.emplace_back("Matrix coefficients", std::to_string(impl->matrixCoefficients));
            properties.emplace_back("Full range flag", impl->fullRangeFlag ? "yes" : "no");
        }
        else if (impl->IsICC())
            properties.emplace_back("ICC profile", Utils::ToHexString(impl->iccProfile));
        return properties;
    }

    std::string COLR::GetColourType() const { return impl->colourType; }
    uint16_t COLR::GetColourPrimaries() const { return impl->colourPrimaries; }
    uint16_t COLR::GetTransferCharacteristics() const { return impl->transferCharacteristics; }
    uint16_t COLR::GetMatrixCoefficients() const { return impl->matrixCoefficients; }
    bool COLR::GetFullRangeFlag() const { return impl->fullRangeFlag; }
    std::vector<uint8_t> COLR::GetICCProfile() const { return impl->iccProfile; }
    void COLR::SetColourType(const std::string& value) { impl->colourType = value; }
    void COLR::SetColourPrimaries(uint16_t value) { impl->colourPrimaries = value; }
    void COLR::SetTransferCharacteristics(uint16_t value) { impl->transferCharacteristics = value; }
    void COLR::SetMatrixCoefficients(uint16_t value) { impl->matrixCoefficients = value; }
    void COLR::SetFullRangeFlag(bool value) { impl->fullRangeFlag = value; }
    void COLR::SetICCProfile(const std::vector<uint8_t>& value) { impl->iccProfile = value; }
}
