#pragma once

#include "Container.h"
#include "FullBox.h"

namespace ISOBMFF
{
    // Metadata container. Its full-box header is optional (QuickTime writes none), and its
    // consumed size delimits the signed part of a signed export.
    class META : public FullBox, public Container
    {
    public:
        static constexpr char FourCC[] = "meta";

        META();

        void ReadData(Parser& parser, BinaryStream& stream) override;
        Properties GetDisplayableProperties() const override;
        void WriteDescription(std::ostream& os, std::size_t indentLevel) const override;
        void AddBox(std::shared_ptr<Box> box) override;
        std::vector<std::shared_ptr<Box>> GetBoxes() const override;
        using Container::GetBoxes;

        uint64_t GetBoxSize() const;

    protected:
        const std::vector<std::shared_ptr<Box>>* KeptBoxes() const override;

        ISOBMFF_VALUE_SEMANTICS(META)
    };
}
