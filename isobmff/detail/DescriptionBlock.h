#pragma once

#include <ostream>
#include <string>

namespace ISOBMFF::Detail
{
    // The braced block in which containers list their children's descriptions, one level deeper.
    template <typename List>
    void WriteDescriptionBlock(const List& objects, std::ostream& os, std::size_t indentLevel)
    {
        if (objects.empty())
            return;

        const std::string pad(indentLevel * 4, ' ');
        os << std::endl << pad << "{" << std::endl;
        for (const auto& object : objects)
        {
            object->WriteDescription(os, indentLevel + 1);
            os << std::endl;
        }
        os << pad << "}";
    }
}
