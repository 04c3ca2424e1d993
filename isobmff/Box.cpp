/*
 * Keeps a box's type, offset and raw payload. ReadData is the fallback for derived classes that do
 * not interpret their bytes.
 */
#include "Box.h"

#include "BinaryStream.h"
#include "detail/DemuxerNesting.h"

namespace ISOBMFF
{
    class Box::IMPL
    {
    public:
        std::string type;
        std::vector<uint8_t> data;
        uint64_t offset = 0;
    };

    Box::Box(const std::string& type) { m_impl->type = type; }

    ISOBMFF_DEFINE_VALUE_SEMANTICS_ROOT(Box)

    DisplayableObject::Properties Box::GetDisplayableProperties() const { return {}; }

    std::string Box::GetName() const { return m_impl->type; }

    uint64_t Box::GetOffset() const { return m_impl->offset; }

    void Box::SetOffset(uint64_t offset) { m_impl->offset = offset; }

    void Box::ReadData(Parser& parser, BinaryStream& stream)
    {
        // Starts at the stream's current position, so a derived class that has read fields first
        // leaves only the rest here.
        m_impl->data = stream.ReadAllData();
        Detail::CheckDemuxerNesting(parser, m_impl->type, m_impl->data);
    }

    std::vector<uint8_t> Box::GetData() const { return m_impl->data; }
}
