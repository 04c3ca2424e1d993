/*
 * Reads a counted table of pairs of 32-bit values and keeps it as two parallel lists, which the
 * accessors and the display read by a common index.
 */
#include "STTS.h"

#include "BinaryStream.h"
#include "detail/RecordCount.h"

namespace ISOBMFF
{
    class STTS::IMPL
    {
    public:
        std::vector<uint32_t> sampleCounts;
        // Has the same length as sampleCounts: entry i is made of element i of both lists.
        std::vector<uint32_t> sampleOffsets;
    };

    STTS::STTS() : FullBox(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(STTS, FullBox)

    void STTS::ReadData(Parser& parser, BinaryStream& stream)
    {
        FullBox::ReadData(parser, stream);
        const uint32_t count = stream.ReadBigEndianUInt32();
        // One entry is two 32-bit values, hence 8 bytes: a count of 2 needs 16.
        Detail::CheckRecordCount(stream, count, 8);
        for (uint32_t i = 0; i < count; ++i)
        {
            m_impl->sampleCounts.push_back(stream.ReadBigEndianUInt32());
            m_impl->sampleOffsets.push_back(stream.ReadBigEndianUInt32());
        }
    }

    DisplayableObject::Properties STTS::GetDisplayableProperties() const
    {
        auto properties = FullBox::GetDisplayableProperties();
        for (std::size_t i = 0; i < m_impl->sampleCounts.size(); ++i)
        {
            properties.emplace_back("Sample Count", std::to_string(m_impl->sampleCounts[i]));
            properties.emplace_back("Sample Offset", std::to_string(m_impl->sampleOffsets[i]));
        }
        return properties;
    }

    // Counts table entries, not samples: the pairs (3, 100) and (1, 200) give 2, though their
    // sample counts add up to 4.
    std::size_t STTS::GetEntryCount() const { return m_impl->sampleCounts.size(); }
    uint32_t STTS::GetSampleCount(std::size_t index) const { return m_impl->sampleCounts[index]; }
    uint32_t STTS::GetSampleOffset(std::size_t index) const { return m_impl->sampleOffsets[index]; }
}
