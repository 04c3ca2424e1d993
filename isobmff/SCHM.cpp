/*
 * Reads a scheme type, a version and an optional URI from a box payload, and keeps them for
 * display and for the accessors. The fields are read in payload order, and the box's flags decide
 * whether the URI is read at all.
 */
#include "SCHM.h"

#include "BinaryStream.h"
#include "detail/BoxString.h"

namespace ISOBMFF
{
    class SCHM::IMPL
    {
    public:
        std::string schemeType;
        uint32_t schemeVersion = 0;
        // Stays empty after the first read of a box whose flag bit 0 is clear.
        std::string schemeURI;
    };

    SCHM::SCHM() : FullBox(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(SCHM, FullBox)

    void SCHM::ReadData(Parser& parser, BinaryStream& stream)
    {
        // Has to come first: the flags tested below precede the scheme fields in the payload.
        // Flags of 3 have bit 0 set and lead to a URI, flags of 2 do not.
        FullBox::ReadData(parser, stream);
        m_impl->schemeType = stream.ReadFourCC();
        m_impl->schemeVersion = stream.ReadBigEndianUInt32();
        if ((GetFlags() & 0x000001) != 0)
            m_impl->schemeURI = Detail::ReadBoxString(parser, stream);
    }

    DisplayableObject::Properties SCHM::GetDisplayableProperties() const
    {
        auto properties = FullBox::GetDisplayableProperties();
        properties.emplace_back("Scheme type", m_impl->schemeType);
        properties.emplace_back("Scheme version", std::to_string(m_impl->schemeVersion));
        properties.emplace_back("Scheme URI", m_impl->schemeURI);
        return properties;
    }

    std::string SCHM::GetSchemeType() const { return m_impl->schemeType; }
    uint32_t SCHM::GetSchemeVersion() const { return m_impl->schemeVersion; }
    std::string SCHM::GetSchemeURI() const { return m_impl->schemeURI; }
    void SCHM::SetSchemeType(const std::string& value) { m_impl->schemeType = value; }
    void SCHM::SetSchemeVersion(uint32_t value) { m_impl->schemeVersion = value; }
    void SCHM::SetSchemeURI(const std::string& value) { m_impl->schemeURI = value; }
}
