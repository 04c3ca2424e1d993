#pragma once

#include <QLocale>
#include <QString>

namespace Vestiq
{
    // Whether the system shows times on the 12-hour clock: its long time format holds "AP".
    inline bool systemUsesAmPm()
    {
        return QLocale::system().timeFormat(QLocale::LongFormat).contains(QLatin1String("AP"));
    }

    // The time part of the player's date-and-time texts, after a blank.
    inline QString clockFormat()
    {
        return systemUsesAmPm() ? QStringLiteral(" hh:mm:ss AP") : QStringLiteral(" hh:mm:ss");
    }
}
