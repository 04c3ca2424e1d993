#pragma once

namespace Orvane
{
    // Makes assistive technology read the library's own enabled state, a button as its name alone
    // (not its label or picture after it) and a window's title once. The library's items keep
    // Qt's `enabled` true and are enabled through `isEnabled`, which Qt's interface of an item does
    // not read; Qt 6.4.2 reports no item of Qt Quick as disabled at all (measured on the
    // accessibility bus). Installed once, by the first window; items without `isEnabled` keep Qt's
    // own interface.
    void installLibraryAccessibility();
}
