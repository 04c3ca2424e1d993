#pragma once

#include "Kind.h"

#include <array>
#include <cstdint>

namespace Timeline
{
    // How the player shows each kind: the colour of its bars and the icon they carry, and on the
    // hover preview, which tells a bar's kind by its colour, the icon and the text key of its
    // name. Video off has no name there; continuous recording is named with the plain video
    // icon, not the one its bars carry. The icons are files of kIconFolder.
    struct KindLook
    {
        Kind kind;
        std::uint32_t rgb;
        const char* barIcon;
        const char* nameIcon;
        const char* textKey;
    };

    inline constexpr const char* kIconFolder = "qrc:/qt/qml/Orvane/graphics/icons/";

    inline constexpr std::array<KindLook, 8> kKindLooks { {
        { VideoOff, 0xff725c, "VideoOff-S.svg", nullptr, nullptr },
        { ContinuousRecording, 0xadadad, "VideoA-S.svg", "Video-S.svg", "permanent_record_filter" },
        { Motion, 0x5ae4aa, "MotionVideo-S.svg", "MotionVideo-S.svg", "motion_detector_filter" },
        { Vehicle, 0xadf75e, "Vehicle-S.svg", "Vehicle-S.svg", "vehicle_detector_filter" },
        { Pet, 0xa280ff, "Pet-S.svg", "Pet-S.svg", "animal_detector_filter" },
        { Human, 0x03a9f4, "User-S.svg", "User-S.svg", "human_detector_filter" },
        { Scenario, 0xf8df52, "ScenarioVideo-S.svg", "ScenarioVideo-S.svg", "scenario_detector_filter" },
        { BellButtonPress, 0x5de6ff, "BellSound-S.svg", "BellSound-S.svg", "doorbell_butt_press_filter" },
    } };

    // Indexed by kind, one row for each.
    constexpr bool looksFollowKinds()
    {
        for (std::size_t i = 0; i < kKindLooks.size(); ++i)
            if (kKindLooks[i].kind != Kind(i))
                return false;
        return kKindLooks.back().kind == BellButtonPress;
    }
    static_assert(looksFollowKinds());

    // The look of a kind; nullptr for a value outside the enumeration.
    constexpr const KindLook* kindLook(int kind)
    {
        return kind >= 0 && std::size_t(kind) < kKindLooks.size() ? &kKindLooks[std::size_t(kind)] : nullptr;
    }
}
