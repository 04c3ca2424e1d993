#pragma once

#include "Box.h"

namespace ISOBMFF
{
    // A box whose payload starts with a version byte and 24 bits of flags.
    class FullBox : public Box
    {
    public:
        explicit FullBox(const std::string& type);

        Properties GetDisplayableProperties() const override;
        void ReadData(Parser& parser, BinaryStream& stream) override;

        uint8_t GetVersion() const;
        uint32_t GetFlags() const;
        void SetVersion(uint8_t version);
        void SetFlags(uint32_t flags);

        ISOBMFF_VALUE_SEMANTICS(FullBox)
    };
}
