#pragma once

#include "Box.h"

namespace ISOBMFF
{
    // One reference of an item reference box: the box type names the reference type, the
    // payload the source item and the items it refers to. Read outside an "iref" box, it keeps
    // its raw payload instead.
    class SingleItemTypeReferenceBox : public Box
    {
    public:
        explicit SingleItemTypeReferenceBox(const std::string& type);

        void ReadData(Parser& parser, BinaryStream& stream) override;
        Properties GetDisplayableProperties() const override;

        uint32_t GetFromItemID() const;
        std::vector<uint32_t> GetToItemIDs() const;
        void SetFromItemID(uint32_t value);
        void AddToItemID(uint32_t value);

        ISOBMFF_VALUE_SEMANTICS(SingleItemTypeReferenceBox)
    };
}
