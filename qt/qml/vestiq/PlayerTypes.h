#pragma once

// The player core's types as QML elements of this module. They live in the player library,
// which the tests link without QML; these declarations register them here.

#include <player/PlayerController.h>
#include <player/SourceStatusClass.h>
#include <player/StatusRoute.h>
#include <player/TimelineController.h>
#include <player/TimelineView.h>
#include <player/VerificationStatusClass.h>

#include <QtQml/qqml.h>

struct PlayerControllerForeign
{
    Q_GADGET
    QML_FOREIGN(Vestiq::PlayerController)
    QML_NAMED_ELEMENT(PlayerController)
};

// What the playing file says of its colours, handed from the facade to the video item as it is.
struct FileColoursForeign
{
    Q_GADGET
    QML_FOREIGN(Vestiq::FileColours)
    QML_ANONYMOUS
};

struct TimelineControllerForeign
{
    Q_GADGET
    QML_FOREIGN(Vestiq::TimelineController)
    QML_NAMED_ELEMENT(TimelineController)
};

struct TimelineViewForeign
{
    Q_GADGET
    QML_FOREIGN(TimelineView)
    QML_NAMED_ELEMENT(TimelineView)
};

// Lower-case names: in Qt 6.4 their enumerations are reached through the module's alias, as in
// Vesq.sourceStatus.Valid.
struct SourceStatusForeign
{
    Q_GADGET
    QML_FOREIGN(Vestiq::SourceStatusClass)
    QML_NAMED_ELEMENT(sourceStatus)
    QML_UNCREATABLE("Enum only, cannot create SourceStatusClass")
};

struct VerificationStatusForeign
{
    Q_GADGET
    QML_FOREIGN(Vestiq::VerificationStatusClass)
    QML_NAMED_ELEMENT(verificationStatus)
    QML_UNCREATABLE("Enum only, cannot create VerificationStatusClass")
};

struct ScreenForeign
{
    Q_GADGET
    QML_FOREIGN(Vestiq::ScreenClass)
    QML_NAMED_ELEMENT(shownScreen)
    QML_UNCREATABLE("Enum only, cannot create ScreenClass")
};

struct PlaybackProblemForeign
{
    Q_GADGET
    QML_FOREIGN(Vestiq::PlaybackProblemClass)
    QML_NAMED_ELEMENT(playbackProblem)
    QML_UNCREATABLE("Enum only, cannot create PlaybackProblemClass")
};

struct BadgeForeign
{
    Q_GADGET
    QML_FOREIGN(Vestiq::BadgeClass)
    QML_NAMED_ELEMENT(verdictBadge)
    QML_UNCREATABLE("Enum only, cannot create BadgeClass")
};
