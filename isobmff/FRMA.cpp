/*
 * Reads a four-character code from the start of the payload, keeps it as a string and lists it
 * among the printed properties.
 */
#include "FRMA.h"

#include "BinaryStream.h"

namespace ISOBMFF
{
    class FRMA::IMPL
    {
    public:
        std::string dataFormat;
    };

    FRMA::FRMA() : Box(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(FRMA, Box)

    void FRMA::ReadData(Parser&, BinaryStream& stream) { m_impl->dataFormat = stream.ReadFourCC(); }

    DisplayableObject::Properties FRMA::GetDisplayableProperties() const
    {
        // The base class's properties come first, so the format is printed below them.
        auto properties = Box::GetDisplayableProperties();
        properties.emplace_back("Data format", m_impl->dataFormat);
        return properties;
    }

    std::string FRMA::GetDataFormat() const { return m_impl->dataFormat; }
    void FRMA::SetDataFormat(const std::string& value) { m_impl->dataFormat = value; }
}
