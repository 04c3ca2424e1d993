/*
 * Reads a colour box whose leading four-character type selects one of three layouts: coded
 * parameters, an ICC profile or raw bytes kept by the base class. The same type test steers both
 * parsing and display, so the two stay in step. Accessors do not consult the type.
 */
#include "COLR.h"

#include "BinaryStream.h"
#include "Utils.h"

namespace ISOBMFF
{
    class COLR::IMPL
    {
    public:
        // Decides which of the other fields ReadData fills and the display shows; the rest keep
        // their previous values.
        std::string colourType;
        uint16_t colourPrimaries = 0;
        uint16_t transferCharacteristics = 0;
        uint16_t matrixCoefficients = 0;
        bool fullRangeFlag = false;
        std::vector<uint8_t> iccProfile;

        // The comparison is exact, including case, so "NCLX" would count as neither coded nor ICC.
        bool IsCoded() const { return colourType == "nclx"; }
        bool IsICC() const { return colourType == "rICC" || colourType == "prof"; }
    };

    COLR::COLR() : Box(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(COLR, Box)

    void COLR::ReadData(Parser& parser, BinaryStream& stream)
    {
        m_impl->colourType = stream.ReadFourCC();
        // The coded layout takes 4 + 2 + 2 + 2 + 1 = 11 bytes with the type; a shorter payload
        // throws from the reader that runs out. Neither this branch nor the ICC one stores
        // anything in the base class's data.
        if (m_impl->IsCoded())
        {
            m_impl->colourPrimaries = stream.ReadBigEndianUInt16();
            m_impl->transferCharacteristics = stream.ReadBigEndianUInt16();
            m_impl->matrixCoefficients = stream.ReadBigEndianUInt16();
            // Only the top bit is the flag: 0x80 gives true, 0x7F gives false.
            m_impl->fullRangeFlag = (stream.ReadUInt8() & 0x80) != 0;
        }
        else if (m_impl->IsICC())
            m_impl->iccProfile = stream.ReadAllData();
        else
            Box::ReadData(parser, stream);
    }

    DisplayableObject::Properties COLR::GetDisplayableProperties() const
    {
        auto properties = Box::GetDisplayableProperties();
        properties.emplace_back("Colour type", m_impl->colourType);
        // A type that is neither coded nor ICC lists its colour type alone.
        if (m_impl->IsCoded())
        {
            properties.emplace_back("Colour primaries", std::to_string(m_impl->colourPrimaries));
            properties.emplace_back("Transfer characteristics", std::to_string(m_impl->transferCharacteristics));
            properties.emplace_back("Matrix coefficients", std::to_string(m_impl->matrixCoefficients));
            properties.emplace_back("Full range flag", m_impl->fullRangeFlag ? "yes" : "no");
        }
        else if (m_impl->IsICC())
            properties.emplace_back("ICC profile", Utils::ToHexString(m_impl->iccProfile));
        return properties;
    }

    std::string COLR::GetColourType() const { return m_impl->colourType; }
    uint16_t COLR::GetColourPrimaries() const { return m_impl->colourPrimaries; }
    uint16_t COLR::GetTransferCharacteristics() const { return m_impl->transferCharacteristics; }
    uint16_t COLR::GetMatrixCoefficients() const { return m_impl->matrixCoefficients; }
    bool COLR::GetFullRangeFlag() const { return m_impl->fullRangeFlag; }
    std::vector<uint8_t> COLR::GetICCProfile() const { return m_impl->iccProfile; }
    // Changes which fields are displayed without clearing or filling any of them, so the matching
    // values must be set separately.
    void COLR::SetColourType(const std::string& value) { m_impl->colourType = value; }
    void COLR::SetColourPrimaries(uint16_t value) { m_impl->colourPrimaries = value; }
    void COLR::SetTransferCharacteristics(uint16_t value) { m_impl->transferCharacteristics = value; }
    void COLR::SetMatrixCoefficients(uint16_t value) { m_impl->matrixCoefficients = value; }
    void COLR::SetFullRangeFlag(bool value) { m_impl->fullRangeFlag = value; }
    void COLR::SetICCProfile(const std::vector<uint8_t>& value) { m_impl->iccProfile = value; }
}
