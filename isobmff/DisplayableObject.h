#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace ISOBMFF
{
    // Text description of every box and of every record nested in a box.
    class DisplayableObject
    {
    public:
        using Properties = std::vector<std::pair<std::string, std::string>>;

        virtual ~DisplayableObject() = default;

        virtual Properties GetDisplayableProperties() const = 0;
        virtual std::string GetName() const = 0;
        // "[ name ]" followed by the properties in one aligned block, four spaces per level.
        virtual void WriteDescription(std::ostream& os, std::size_t indentLevel) const;
        virtual std::string ToString() const;
    };

    std::ostream& operator<<(std::ostream& os, const DisplayableObject& object);
}
