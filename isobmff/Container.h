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
    };
}
