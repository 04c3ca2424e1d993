/*
 * Reads a counted table of 32-bit sample numbers and keeps them in file order for lookup by index
 * and for display.
 */
#include "STSS.h"

#include "BinaryStream.h"
#include "detail/RecordCount.h"

namespace ISOBMFF
{
    class STSS::IMPL
    {
    public:
        std::vector<uint32_t> sampleNumbers;
    };

    STSS::STSS() : FullBox(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(STSS, FullBox)

    void STSS::ReadData(Parser& parser, BinaryStream& stream)
    {
        FullBox::ReadData(parser, stream);
        const uint32_t count = stream.ReadBigEndianUInt32();
        // Comes before the loop so that the count is held against the stream before any number is
        // stored: 3 records of 4 bytes need 12 bytes.
        Detail::CheckRecordCount(stream, count, 4);
        for (uint32_t i = 0; i < count; ++i)
            m_impl->sampleNumbers.push_back(stream.ReadBigEndianUInt32());
    }

    DisplayableObject::Properties STSS::GetDisplayableProperties() const
    {
        auto properties = FullBox::GetDisplayableProperties();
        for (uint32_t number : m_impl->sampleNumbers)
            properties.emplace_back("Sample Number", std::to_string(number));
        return properties;
    }

    std::size_t STSS::GetEntryCount() const { return m_impl->sampleNumbers.size(); }
    // The index is not checked; it counts from 0 in the table and is not itself a sample number.
    uint32_t STSS::GetSampleNumber(std::size_t index) const { return m_impl->sampleNumbers[index]; }
}
