/*
 * Reads the body of a uuid box: its sixteen type bytes become lowercase hexadecimal text, and what
 * the stream still holds after them is kept as raw data.
 */
#include "UUID.h"

#include <isobmff/BinaryStream.h>

namespace ISOBMFF
{
    class UUID::IMPL
    {
    public:
        std::vector<uint8_t> data;
        std::string uuid;
    };

    UUID::UUID() : Box(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(UUID, Box)

    void UUID::ReadData(Parser&, BinaryStream& stream)
    {
        static constexpr char digits[] = "0123456789abcdef";
        std::string uuid;
        for (int i = 0; i < 16; ++i)
        {
            const uint8_t byte = stream.ReadUInt8();
            // High half first, so the byte 0x4F gives "4f".
            uuid += digits[byte >> 4];
            uuid += digits[byte & 0x0F];
        }
        m_impl->uuid = std::move(uuid);
        m_impl->data = stream.ReadAllData();
    }

    std::string UUID::GetUUID() const { return m_impl->uuid; }

    std::vector<uint8_t> UUID::GetData() const { return m_impl->data; }
}
