#pragma once

namespace Vestiq
{
    // How the Qt objects of the player and its window write their properties. A change signal
    // either carries the new value or has no argument.

    template <typename Owner, typename Stored, typename... Argument>
    void announce(Owner* owner, const Stored& stored, void (Owner::*changed)(Argument...))
    {
        if constexpr (sizeof...(Argument) == 0)
            emit(owner->*changed)();
        else
            emit(owner->*changed)(stored);
    }

    // Stores the value and announces it when it differs from the stored one (a NaN always
    // differs). Returns whether it did.
    template <typename Owner, typename Stored, typename Value, typename... Argument>
    bool assignChanged(Owner* owner, Stored& stored, const Value& value, void (Owner::*changed)(Argument...))
    {
        if (stored == value)
            return false;
        stored = value;
        announce(owner, stored, changed);
        return true;
    }

    // Stores the value and announces it on every write, changed or not.
    template <typename Owner, typename Stored, typename Value, typename... Argument>
    void assignAnnounced(Owner* owner, Stored& stored, const Value& value, void (Owner::*changed)(Argument...))
    {
        stored = value;
        announce(owner, stored, changed);
    }
}
