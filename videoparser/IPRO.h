#pragma once

#include <isobmff/Container.h>
#include <isobmff/FullBox.h>

namespace ISOBMFF
{
    // Item protection box: holds the signature's scheme information. Its full-box header and
    // protection count are optional: some writers start the payload with the sinf child.
    class IPRO : public FullBox, public Container
    {
    public:
        static constexpr char FourCC[] = "ipro";

        IPRO();

        void WriteDescription(std::ostream& os, std::size_t indentLevel) const override;
        void ReadData(Parser& parser, BinaryStream& stream) override;
        void AddBox(std::shared_ptr<Box> box) override;
        std::vector<std::shared_ptr<Box>> GetBoxes() const override;
        using Container::GetBoxes;

    protected:
        const std::vector<std::shared_ptr<Box>>* KeptBoxes() const override;

        ISOBMFF_VALUE_SEMANTICS(IPRO)
    };
}
