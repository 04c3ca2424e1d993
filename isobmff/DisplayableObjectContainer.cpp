#include "DisplayableObjectContainer.h"

#include "DescriptionBlock.h"

namespace ISOBMFF
{
    void DisplayableObjectContainer::WriteDescription(std::ostream& os, std::size_t indentLevel) const
    {
        Detail::WriteDescriptionBlock(GetDisplayableObjects(), os, indentLevel);
    }
}
