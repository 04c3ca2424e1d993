#pragma once

#include "ContainerBox.h"
#include "IPMA.h"

namespace ISOBMFF
{
    // Item property container: the property boxes, in the order that the associations of
    // "ipma" count from 1.
    class IPCO : public ContainerBox
    {
    public:
        static constexpr char FourCC[] = "ipco";

        IPCO();

        // The child at the 0-based position; empty beyond the children.
        std::shared_ptr<Box> GetPropertyAtIndex(std::size_t index) const;
        // The child the association names (1-based); empty for 0 and beyond the children.
        std::shared_ptr<Box> GetProperty(const IPMA::Entry::Association& association) const;
        // The properties of the entry's associations, in order, leaving out those not found.
        std::vector<std::shared_ptr<Box>> GetProperties(const IPMA::Entry& entry) const;
    };
}
