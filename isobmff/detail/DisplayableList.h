#pragma once

#include <isobmff/DisplayableObject.h>

#include <memory>
#include <vector>

namespace ISOBMFF::Detail
{
    // A list of nested records as the displayable objects of their owner's description.
    template <typename T>
    std::vector<std::shared_ptr<DisplayableObject>> AsDisplayable(const std::vector<std::shared_ptr<T>>& list)
    {
        return { list.begin(), list.end() };
    }

    // Appends a record to its owner's list; an empty pointer is ignored, since the lookups and
    // the description use every element.
    template <typename T>
    void AppendRecord(std::vector<std::shared_ptr<T>>& list, std::shared_ptr<T> record)
    {
        if (record)
            list.push_back(std::move(record));
    }
}
