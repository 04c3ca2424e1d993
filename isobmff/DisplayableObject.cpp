/*
 * Prints an object as its bracketed name and, below it, a braced list of its properties. ToString
 * and the stream operator both call the virtual WriteDescription at level 0, so they show what an
 * override adds.
 */
#include "DisplayableObject.h"

#include "Utils.h"

#include <algorithm>
#include <sstream>

namespace ISOBMFF
{
    void DisplayableObject::WriteDescription(std::ostream& os, std::size_t indentLevel) const
    {
        const std::string pad(indentLevel * 4, ' ');
        os << pad << "[ " << GetName() << " ]";

        const Properties properties = GetDisplayableProperties();
        // Without properties the braces are left out too.
        if (properties.empty())
            return;

        std::size_t width = 0;
        for (const auto& property : properties)
            width = std::max(width, property.first.size());

        os << std::endl << pad << "{";
        // The 2 makes room for the colon and space behind the longest name.
        for (const auto& [name, value] : properties)
            os << std::endl << pad << "    - " << Utils::Pad(name + ": ", width + 2) << value;
        os << std::endl << pad << "}";
    }

    std::string DisplayableObject::ToString() const
    {
        std::ostringstream os;
        WriteDescription(os, 0);
        return os.str();
    }

    std::ostream& operator<<(std::ostream& os, const DisplayableObject& object)
    {
        object.WriteDescription(os, 0);
        return os;
    }
}
