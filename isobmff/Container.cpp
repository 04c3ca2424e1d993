/*
 * Looks up and prints the child boxes of a container whose storage belongs to the derived class.
 * The look-ups by type go through Children, which takes the derived class's own list when
 * KeptBoxes gives one and a copy from GetBoxes otherwise. Printing takes a copy in either case.
 */
#include "Container.h"

#include "Box.h"
#include "detail/DescriptionBlock.h"

namespace ISOBMFF
{
    std::vector<std::shared_ptr<Box>> Container::GetBoxes(const std::string& type) const
    {
        std::vector<std::shared_ptr<Box>> matching;
        // Children may return a reference to this, so it has to outlive the loop.
        std::vector<std::shared_ptr<Box>> copy;
        for (const auto& box : Children(copy))
            if (box->GetName() == type)
                matching.push_back(box);
        return matching;
    }

    std::shared_ptr<Box> Container::GetBox(const std::string& type) const
    {
        std::vector<std::shared_ptr<Box>> copy;
        for (const auto& box : Children(copy))
            if (box->GetName() == type)
                return box;
        // No child of that type gives a null pointer.
        return {};
    }

    const std::vector<std::shared_ptr<Box>>* Container::KeptBoxes() const { return nullptr; }

    const std::vector<std::shared_ptr<Box>>& Container::Children(std::vector<std::shared_ptr<Box>>& copy) const
    {
        if (const auto* kept = KeptBoxes())
            return *kept;
        copy = GetBoxes();
        return copy;
    }

    void Container::WriteBoxes(std::ostream& os, std::size_t indentLevel) const
    {
        WriteBoxes(GetBoxes(), os, indentLevel);
    }

    void Container::WriteBoxes(const std::vector<std::shared_ptr<Box>>& boxes, std::ostream& os,
                               std::size_t indentLevel)
    {
        Detail::WriteDescriptionBlock(boxes, os, indentLevel);
    }
}
