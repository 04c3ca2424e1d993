#pragma once

#include <QString>

namespace Orvane::Platform
{

    // What the user wants a double click on a title bar to do, read at each call: on Linux the
    // environment variable ZELVAR_TITLE_BAR_DOUBLE_CLICK ("Maximize", "Minimize", anything else does
    // nothing). Unset, it is "Maximize", what Linux desktops do.
    QString titleBarDoubleClickAction();

}
