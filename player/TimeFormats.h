#pragma once

#include <QLocale>
#include <QString>

#include <cstdlib>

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

    // An offset from UTC as ISO 8601 writes it: "+01:00", "-05:30", "+00:00".
    inline QString utcOffsetText(int seconds)
    {
        const int minutes = std::abs(seconds) / 60;
        return QStringLiteral("%1%2:%3")
            .arg(seconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
            .arg(minutes / 60, 2, 10, QLatin1Char('0'))
            .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    }
}
