/*
 * Reads a major brand, a minor version and a list of further brands, and tells the parser which
 * string form to prefer. That preference is state shared through the parser: HDLR::ReadData asks
 * for it, so it affects only the boxes read after this one.
 */
#include "FTYP.h"

#include "BinaryStream.h"
#include "Parser.h"
#include "Utils.h"

namespace ISOBMFF
{
    class FTYP::IMPL
    {
    public:
        std::string majorBrand;
        uint32_t minorVersion = 0;
        std::vector<std::string> compatibleBrands;
    };

    FTYP::FTYP() : Box(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(FTYP, Box)

    void FTYP::ReadData(Parser& parser, BinaryStream& stream)
    {
        m_impl->majorBrand = stream.ReadFourCC();
        m_impl->minorVersion = stream.ReadBigEndianUInt32();
        // The list has no count and runs to the end of the payload: 16 bytes are 4 for the major
        // brand, 4 for the version and two brands of 4.
        while (stream.HasBytesAvailable())
            m_impl->compatibleBrands.push_back(stream.ReadFourCC());

        // Brands are four characters long, so the two spaces are part of the value. Only the major
        // brand decides; "qt  " among the compatible brands changes nothing.
        parser.SetPreferredStringType(m_impl->majorBrand == "qt  " ? Parser::StringType::Pascal
                                                                   : Parser::StringType::NULLTerminated);
    }

    DisplayableObject::Properties FTYP::GetDisplayableProperties() const
    {
        auto properties = Box::GetDisplayableProperties();
        properties.emplace_back("Major brand", m_impl->majorBrand);
        properties.emplace_back("Minor version", std::to_string(m_impl->minorVersion));
        properties.emplace_back("Compatible brands", Utils::ToString(m_impl->compatibleBrands));
        return properties;
    }

    std::string FTYP::GetMajorBrand() const { return m_impl->majorBrand; }
    void FTYP::SetMajorBrand(const std::string& brand) { m_impl->majorBrand = brand; }
    uint32_t FTYP::GetMinorVersion() const { return m_impl->minorVersion; }
    void FTYP::SetMinorVersion(uint32_t version) { m_impl->minorVersion = version; }
    std::vector<std::string> FTYP::GetCompatibleBrands() const { return m_impl->compatibleBrands; }
    void FTYP::SetCompatibleBrands(const std::vector<std::string>& brands) { m_impl->compatibleBrands = brands; }
    void FTYP::AddCompatibleBrand(const std::string& brand) { m_impl->compatibleBrands.push_back(brand); }
}
