/*
 * Prints the sub-objects by handing the list from GetDisplayableObjects to the shared block
 * writer.
 */
#include "DisplayableObjectContainer.h"

#include "detail/DescriptionBlock.h"

namespace ISOBMFF
{
    void DisplayableObjectContainer::WriteDescription(std::ostream& os, std::size_t indentLevel) const
    {
        Detail::WriteDescriptionBlock(GetDisplayableObjects(), os, indentLevel);
    }
}
