#pragma once

#include "DisplayableObject.h"

#include <memory>
#include <vector>

namespace ISOBMFF
{
    // Objects that own displayable sub-objects (table entries, nested records).
    class DisplayableObjectContainer
    {
    public:
        virtual ~DisplayableObjectContainer() = default;

        virtual std::vector<std::shared_ptr<DisplayableObject>> GetDisplayableObjects() const = 0;
        // The braced block of the sub-objects' descriptions, one level deeper.
        virtual void WriteDescription(std::ostream& os, std::size_t indentLevel) const;
    };
}
