#pragma once

#include "Container.h"
#include "FullBox.h"
#include "INFE.h"

namespace ISOBMFF
{
    // Item information: the item information entries of a meta box. Only "infe" children
    // are kept.
    class IINF : public FullBox, public Container
    {
    public:
        static constexpr char FourCC[] = "iinf";

        IINF();

        void ReadData(Parser& parser, BinaryStream& stream) override;
        void WriteDescription(std::ostream& os, std::size_t indentLevel) const override;
        // Keeps the box only when it is an INFE.
        void AddBox(std::shared_ptr<Box> box) override;
        std::vector<std::shared_ptr<Box>> GetBoxes() const override;
        using Container::GetBoxes;

        void AddEntry(std::shared_ptr<INFE> entry);
        std::vector<std::shared_ptr<INFE>> GetEntries() const;
        // The first entry with the item ID; empty when there is none.
        std::shared_ptr<INFE> GetItemInfo(uint32_t itemID) const;

        ISOBMFF_VALUE_SEMANTICS(IINF)
    };
}
