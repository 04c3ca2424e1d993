/*
 * Resolves property associations to child boxes: an entry's associations go one by one through
 * GetProperty, which turns a 1-based index into a position.
 */
#include "IPCO.h"

namespace ISOBMFF
{
    IPCO::IPCO() : ContainerBox(FourCC) {}

    std::shared_ptr<Box> IPCO::GetPropertyAtIndex(std::size_t index) const
    {
        const auto boxes = GetBoxes();
        return index < boxes.size() ? boxes[index] : nullptr;
    }

    std::shared_ptr<Box> IPCO::GetProperty(const IPMA::Entry::Association& association) const
    {
        const uint16_t index = association.GetPropertyIndex();
        // Index 1 is position 0. Index 0 means no property and must be caught first, as
        // subtracting 1u would wrap around.
        return index == 0 ? nullptr : GetPropertyAtIndex(index - 1u);
    }

    std::vector<std::shared_ptr<Box>> IPCO::GetProperties(const IPMA::Entry& entry) const
    {
        std::vector<std::shared_ptr<Box>> properties;
        for (const auto& association : entry.GetAssociations())
            if (auto property = GetProperty(*association))
                properties.push_back(std::move(property));
        return properties;
    }
}
