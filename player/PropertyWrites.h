#pragma once

namespace Vestiq
{
    // How the player's objects write their properties; each change signal carries the value.

    // Stores the value and announces it when it differs from the stored one (a NaN always
    // differs). Returns whether it did.
    template <typename Owner, typename Stored, typename Value, typename Argument>
    bool assignChanged(Owner* owner, Stored& stored, const Value& value, void (Owner::*changed)(Argument))
    {
        if (stored == value)
            return false;
        stored = value;
        emit(owner->*changed)(stored);
        return true;
    }

    // Stores the value and announces it on every write, changed or not.
    template <typename Owner, typename Stored, typename Value, typename Argument>
    void assignAnnounced(Owner* owner, Stored& stored, const Value& value, void (Owner::*changed)(Argument))
    {
        stored = value;
        emit(owner->*changed)(stored);
    }
}
