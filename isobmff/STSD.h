/*
 * Declares a box that has version and flags like a FullBox and holds child boxes like a Container.
 */
#pragma once

#include "Container.h"
#include "FullBox.h"

namespace ISOBMFF
{
    // Sample description: the sample entries, whose types name the codec.
    class STSD : public FullBox, public Container
    {
    public:
        static constexpr char FourCC[] = "stsd";

        STSD();

        void ReadData(Parser& parser, BinaryStream& stream) override;
        void WriteDescription(std::ostream& os, std::size_t indentLevel) const override;
        void AddBox(std::shared_ptr<Box> box) override;
        std::vector<std::shared_ptr<Box>> GetBoxes() const override;
        using Container::GetBoxes;

    protected:
        // Gives the address of the stored list, where GetBoxes() returns a copy; it must not be
        // used after this object is gone.
        const std::vector<std::shared_ptr<Box>>* KeptBoxes() const override;

        ISOBMFF_VALUE_SEMANTICS(STSD)
    };
}
