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

    PlaybackProblemClass::Problem playbackProblemFor(const BackEndOutcome& outcome, bool fileHasVideoTrack)
    {
        if (outcome.keptFromBackEnd)
            return PlaybackProblemClass::BackEndStillBusy;
        if (!fileHasVideoTrack)
            return PlaybackProblemClass::NoVideoTrack;
        switch (outcome.error)
        {
        // Loaded without a video stream it decodes; or not loaded in time, which says nothing
        // of the codec.
        case QMediaPlayer::NoError:
            return outcome.loaded ? PlaybackProblemClass::UndecodableVideo : PlaybackProblemClass::BackEndFailed;
        // GStreamer's missing decoder is a resource error in Qt 6.4, its unknown stream type a
        // format error: either, before any video was decoded, leaves the video undecoded.
        case QMediaPlayer::ResourceError:
        case QMediaPlayer::FormatError:
            return outcome.decodedVideo ? PlaybackProblemClass::BackEndFailed : PlaybackProblemClass::UndecodableVideo;
        case QMediaPlayer::NetworkError:
        case QMediaPlayer::AccessDeniedError:
            return PlaybackProblemClass::BackEndFailed;
        }
        // Only a value outside the enumeration comes here.
        return PlaybackProblemClass::BackEndFailed;
    }

    PlaybackProblemClass::Problem shownPlaybackProblem(VerificationStatusClass::VerificationStatus verification,
                                                       PlaybackProblemClass::Problem problem)
    {
        switch (verification)
        {
        case Verification::InProgress:
        case Verification::Tampered:
        case Verification::Verified:
            return problem;
        case Verification::Idle:
        case Verification::Parsing:
        case Verification::NotSigned:
        case Verification::ReadFailed:
            return PlaybackProblemClass::None;
        }
        // Only a value outside the enumeration comes here.
        return PlaybackProblemClass::None;
    }
}
