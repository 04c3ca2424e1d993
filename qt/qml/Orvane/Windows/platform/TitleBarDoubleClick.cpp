/*
 * Takes the action for a title bar double click from the environment.
 */
#include "TitleBarDoubleClick.h"

#include <QtGlobal>

namespace Orvane::Platform
{

    QString titleBarDoubleClickAction()
    {
        static const char* const variable = "ZELVAR_TITLE_BAR_DOUBLE_CLICK";
        // A variable set to empty text counts as set, so the result is then empty.
        if (!qEnvironmentVariableIsSet(variable))
            return QStringLiteral("Maximize");
        return qEnvironmentVariable(variable);
    }

}
