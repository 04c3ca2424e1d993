#pragma once

#include "SourceStatusClass.h"
#include "VerificationStatusClass.h"

#include <QObject>

namespace Vestiq
{
    // The screen the window shows. Enumeration only: QML reads it as the uncreatable type
    // shownScreen.
    class ScreenClass
    {
        Q_GADGET

    public:
        enum Screen
        {
            // Nothing has been opened yet.
            Welcome = 0,
            Loading = 1,
            Player = 2,
            FileNotSupported = 3
        };
        Q_ENUM(Screen)
    };

    // The verdict badge of the player page. Enumeration only: QML reads it as the uncreatable
    // type verdictBadge.
    class BadgeClass
    {
        Q_GADGET

    public:
        enum Badge
        {
            Verifying = 0,
            Verified = 1,
            Tampered = 2
        };
        Q_ENUM(Badge)
    };

    // A file refused by either side is not supported, whatever the other says; one still loading
    // or parsing shows the loading screen; one that plays, or whose signature is being checked or
    // has been, shows the player page.
    ScreenClass::Screen screenFor(SourceStatusClass::SourceStatus source,
                                  VerificationStatusClass::VerificationStatus verification);

    // Only a verdict has a badge of its own.
    BadgeClass::Badge badgeFor(VerificationStatusClass::VerificationStatus verification);
}
