/*
 * Turns the timeline's kind table into a list of maps for QML, one per row in table order, so a
 * row's index there is its index in the list.
 */
#include "TimelineKinds.h"

#include <timeline/KindLooks.h>

#include <QColor>
#include <QVariantMap>

QVariantList TimelineKinds::looks()
{
    QVariantList looks;
    for (const Timeline::KindLook& look : Timeline::kKindLooks)
    {
        // The name a QML colour of the bar gives as text.
        const QString color = QColor(QRgb(look.rgb)).name();
        // A kind with a null nameIcon gets empty text, not the bare folder.
        const QString icon =
            look.nameIcon ? QString::fromLatin1(Timeline::kIconFolder) + QLatin1String(look.nameIcon) : QString();
        looks.append(QVariantMap { { QStringLiteral("color"), color },
                                   { QStringLiteral("icon"), icon },
                                   { QStringLiteral("textKey"), QString::fromLatin1(look.textKey) } });
    }
    return looks;
}
