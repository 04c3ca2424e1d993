#pragma once

#include "Box.h"
#include "Container.h"

namespace ISOBMFF
{
    // A box whose payload is a sequence of boxes; its ReadData is the loop that frames every
    // box of a file.
    class ContainerBox : public Box, public Container
    {
    public:
        explicit ContainerBox(const std::string& type);

        void WriteDescription(std::ostream& os, std::size_t indentLevel) const override;
        void ReadData(Parser& parser, BinaryStream& stream) override;
        void AddBox(std::shared_ptr<Box> box) override;
        std::vector<std::shared_ptr<Box>> GetBoxes() const override;
        using Container::GetBoxes;

        // Payload bytes the last ReadData consumed: the whole stream it was given.
        uint64_t GetBoxSize() const;

    protected:
        const std::vector<std::shared_ptr<Box>>* KeptBoxes() const override;

        ISOBMFF_VALUE_SEMANTICS(ContainerBox)
    };
}
