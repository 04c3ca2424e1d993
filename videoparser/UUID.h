#pragma once

#include <isobmff/Box.h>

namespace ISOBMFF
{
    // Extended-type box: a 16-byte type, kept as 32 lowercase hexadecimal digits, and its data.
    class UUID : public Box
    {
    public:
        static constexpr char FourCC[] = "uuid";

        UUID();

        void ReadData(Parser& parser, BinaryStream& stream) override;

        std::string GetUUID() const;
        // The payload after the extended type.
        std::vector<uint8_t> GetData() const override;

        ISOBMFF_VALUE_SEMANTICS(UUID)
    };
}
