#include "StatusRoute.h"

// Every switch names each status and has no default, so that a new status fails the build
// (-Wswitch) until it is given its screen and badge.

namespace Vestiq
{
    namespace
    {
        using Screen = ScreenClass::Screen;
        using Source = SourceStatusClass;
        using Verification = VerificationStatusClass;

        // The screen of a file whose verification refuses nothing and loads nothing, by what the
        // media player makes of it; `unloaded` while the media player has not been given it.
        Screen screenBySource(Source::SourceStatus source, Screen unloaded)
        {
            switch (source)
            {
            case Source::Empty:
                return unloaded;
            case Source::Checking:
                return ScreenClass::Loading;
            case Source::Unsupported:
                return ScreenClass::FileNotSupported;
            case Source::Valid:
                return ScreenClass::Player;
            }
            // Only a value outside the enumeration comes here.
            return ScreenClass::FileNotSupported;
        }
    }

    ScreenClass::Screen screenFor(SourceStatusClass::SourceStatus source,
                                  VerificationStatusClass::VerificationStatus verification)
    {
        switch (verification)
        {
        // The player does not tell a file it could not read from one it cannot use.
        case Verification::NotSigned:
        case Verification::ReadFailed:
            return ScreenClass::FileNotSupported;
        case Verification::Parsing:
            return source == Source::Unsupported ? ScreenClass::FileNotSupported : ScreenClass::Loading;
        case Verification::Idle:
            return screenBySource(source, ScreenClass::Welcome);
        case Verification::InProgress:
        case Verification::Tampered:
        case Verification::Verified:
            return screenBySource(source, ScreenClass::Player);
        }
        // Only a value outside the enumeration comes here.
        return ScreenClass::FileNotSupported;
    }

    BadgeClass::Badge badgeFor(VerificationStatusClass::VerificationStatus verification)
    {
        switch (verification)
        {
        case Verification::Verified:
            return BadgeClass::Verified;
        case Verification::Tampered:
            return BadgeClass::Tampered;
        case Verification::Idle:
        case Verification::Parsing:
        case Verification::NotSigned:
        case Verification::ReadFailed:
        case Verification::InProgress:
            return BadgeClass::Verifying;
        }
        // Only a value outside the enumeration comes here: no verdict.
        return BadgeClass::Verifying;
    }
}
