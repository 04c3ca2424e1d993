#pragma once

#include "Container.h"
#include "FullBox.h"

namespace ISOBMFF
{
    // Item reference: typed references between items, one child box per reference type and
    // source item. The children read their item IDs in widths this box's version chooses.
    class IREF : public FullBox, public Container
    {
    public:
        static constexpr char FourCC[] = "iref";

        IREF();

        void ReadData(Parser& parser, BinaryStream& stream) override;
        void WriteDescription(std::ostream& os, std::size_t indentLevel) const override;
        void AddBox(std::shared_ptr<Box> box) override;
        std::vector<std::shared_ptr<Box>> GetBoxes() const override;
        using Container::GetBoxes;

    protected:
        const std::vector<std::shared_ptr<Box>>* KeptBoxes() const override;

        ISOBMFF_VALUE_SEMANTICS(IREF)
    };
}
