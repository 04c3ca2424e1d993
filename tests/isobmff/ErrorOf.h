#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

// The message of the std::runtime_error an action throws, or an empty text when it succeeds.
inline QString ErrorOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const std::runtime_error& error)
    {
        return QString::fromStdString(error.what());
    }
    return {};
}
