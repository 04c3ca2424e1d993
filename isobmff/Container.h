#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace ISOBMFF
{
    class Box;

    // Interface of boxes with children.
    class Container
    {
    public:
        virtual ~Container() = default;

        virtual void AddBox(std::shared_ptr<Box> box) = 0;
        virtual std::vector<std::shared_ptr<Box>> GetBoxes() const = 0;

        std::vector<std::shared_ptr<Box>> GetBoxes(const std::string& type) const;
        std::shared_ptr<Box> GetBox(const std::string& type) const;

        void WriteBoxes(std::ostream& os, std::size_t indentLevel) const;
        static void WriteBoxes(const std::vector<std::shared_ptr<Box>>& boxes, std::ostream& os,
                               std::size_t indentLevel);

    protected:
        // The children as the container keeps them, which the look-ups by type walk in place: on
        // a tree of millions of boxes a copy of the list per look-up takes a second. Null (the
        // default) makes them walk a copy from GetBoxes, for a container that builds its list
        // there; a class that overrides GetBoxes overrides this too.
        virtual const std::vector<std::shared_ptr<Box>>* KeptBoxes() const;

    private:
        // The kept children, or else a copy of them made in `copy`.
        const std::vector<std::shared_ptr<Box>>& Children(std::vector<std::shared_ptr<Box>>& copy) const;
    };
}
