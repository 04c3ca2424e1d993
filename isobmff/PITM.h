#pragma once

#include "FullBox.h"

namespace ISOBMFF
{
    // Primary item: the ID of the item a reader shows first.
    class PITM : public FullBox
    {
    public:
        static constexpr char FourCC[] = "pitm";

        PITM();

        void ReadData(Parser& parser, BinaryStream& stream) override;
        Properties GetDisplayableProperties() const override;

        uint32_t GetItemID() const;
        void SetItemID(uint32_t value);

        ISOBMFF_VALUE_SEMANTICS(PITM)
    };
}
