#pragma once

#include "SourceStatusClass.h"
#include "VerificationStatusClass.h"

#include <QMediaPlayer>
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

    // Why the media back end cannot play a file whose boxes the parser accepted, as the
    // unsupported-file screen says it beside the verdict. Enumeration only: QML reads it as the
    // uncreatable type playbackProblem.
    class PlaybackProblemClass
    {
        Q_GADGET

    public:
        enum Problem
        {
            // Played, or refused before the back end had it: the screen says what it says of any
            // file it cannot use.
            None = 0,
            // The movie holds no video track: sound alone, or nothing.
            NoVideoTrack = 1,
            // The movie holds a video track, and the back end found no video in it that the
            // installed decoders can play (AV1 where no AV1 decoder is installed).
            UndecodableVideo = 2,
            // Any other failure of the back end.
            BackEndFailed = 3,
            // A back end given up on this file earlier still works on it: no back end is given it
            // again until the program starts anew.
            BackEndStillBusy = 4
        };
        Q_ENUM(Problem)
    };

    // What the media back end did with a file it cannot play: the error it reported (none when it
    // loaded the file without a video stream, or did not load it in time), whether it had found a
    // video stream it decodes, and whether it loaded the file; or that the file was kept from
    // every back end, since one given up on it still works on it.
    struct BackEndOutcome
    {
        QMediaPlayer::Error error = QMediaPlayer::NoError;
        bool decodedVideo = false;
        bool loaded = false;
        bool keptFromBackEnd = false;
    };

    // The back end's reason in the screen's words: a file kept from every back end is so for
    // that; a file without a video track has none to play, whatever the back end said; one with a video track whose
    // video the back end could not decode has a codec that the installed decoders cannot play.
    PlaybackProblemClass::Problem playbackProblemFor(const BackEndOutcome& outcome, bool fileHasVideoTrack);

    // The problem the unsupported-file screen names beside the verdict, while there is a check to
    // show: a file refused for its boxes or its signature, or whose bytes could not be read, is
    // unsupported for that, and the screen says nothing of the back end.
    PlaybackProblemClass::Problem shownPlaybackProblem(VerificationStatusClass::VerificationStatus verification,
                                                       PlaybackProblemClass::Problem problem);

    // A file refused by either side is not supported, whatever the other says; one still loading
    // or parsing shows the loading screen; one that plays, or whose signature is being checked or
    // has been, shows the player page.
    ScreenClass::Screen screenFor(SourceStatusClass::SourceStatus source,
                                  VerificationStatusClass::VerificationStatus verification);

    // Only a verdict has a badge of its own.
    BadgeClass::Badge badgeFor(VerificationStatusClass::VerificationStatus verification);
}
