/*
 * Reads and describes the pair of 32-bit dimensions that follow the version and flags. ReadData
 * fills the record, and the accessors and property list work on that record alone, so a box built
 * in memory reports 0 by 0 until its setters are called.
 */
#include "ISPE.h"

#include "BinaryStream.h"

namespace ISOBMFF
{
    class ISPE::IMPL
    {
    public:
        uint32_t displayWidth = 0;
        uint32_t displayHeight = 0;
    };

    ISPE::ISPE() : FullBox(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(ISPE, FullBox)

    void ISPE::ReadData(Parser& parser, BinaryStream& stream)
    {
        FullBox::ReadData(parser, stream);
        // Width comes first in the payload; both reads advance the same stream, so swapping them
        // would swap the dimensions.
        m_impl->displayWidth = stream.ReadBigEndianUInt32();
        m_impl->displayHeight = stream.ReadBigEndianUInt32();
    }

    DisplayableObject::Properties ISPE::GetDisplayableProperties() const
    {
        auto properties = FullBox::GetDisplayableProperties();
        properties.emplace_back("Display width", std::to_string(m_impl->displayWidth));
        properties.emplace_back("Display height", std::to_string(m_impl->displayHeight));
        return properties;
    }

    uint32_t ISPE::GetDisplayWidth() const { return m_impl->displayWidth; }
    uint32_t ISPE::GetDisplayHeight() const { return m_impl->displayHeight; }
    void ISPE::SetDisplayWidth(uint32_t value) { m_impl->displayWidth = value; }
    void ISPE::SetDisplayHeight(uint32_t value) { m_impl->displayHeight = value; }
}
