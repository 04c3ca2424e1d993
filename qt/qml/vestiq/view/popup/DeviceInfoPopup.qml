// What the file says about its source and its recording, as the player facade knew it when the
// popup was made: the device's MAC address and ID, then the recording's start, end, duration,
// resolution and codec. A MAC address that lies outside the signed bytes is marked so: the
// verdict does not vouch for it.
import QtQuick
import Orvane as Orvane
import Orvane.Bars as OrvaneBars
import Orvane.Components.Rows as OrvaneRows
import Orvane.Containers as OrvaneContainers
import Orvane.Screens as OrvaneScreens

OrvaneScreens.ScreenItemPopupSmall {
    id: popup

    // A copy of the facade's device-information map.
    required property var deviceInfo
    // A copy of the facade's verification record, empty while there is none.
    property var verificationRecord: ({})
    // The record tells that the device box, with the MAC address, lies outside the signature.
    readonly property bool macAddressUnsigned: (verificationRecord?.signature?.unsignedParts ?? []).some(
                                                   part => part.content === "device-box")

    // "1 h 2 m 3 s", "2 m 3 s", "45 s"; the units stay untranslated. Without a duration, nothing.
    // Rounded to whole seconds before the split, so 59.5 s reads "1 m 0 s", never "60 s".
    function durationText(ms) {
        if (typeof ms !== "number" || !isFinite(ms))
            return "";
        const totalSeconds = Math.round(ms / 1000);
        const hours = Math.floor(totalSeconds / 3600);
        const minutes = Math.floor(totalSeconds / 60) % 60;
        const seconds = totalSeconds % 60;
        const parts = [];
        if (hours !== 0)
            parts.push(hours + " h");
        if (hours !== 0 || minutes !== 0)
            parts.push(minutes + " m");
        parts.push(seconds + " s");
        return parts.join(" ");
    }

    function resolutionText(size) {
        return size ? size.width + "x" + size.height : "";
    }

    accessiblePrefix: "device_info_popup"
    title: qsTrId("information")
    // Within a window too low for it (one the size of a small screen) it keeps to the popups'
    // greatest height, its header and cross in view; the rows scroll.
    height: Math.min(638, maxPopupHeight)

    OrvaneContainers.ContainerContent {
        anchors.fill: parent
        accessiblePrefix: popup.accessiblePrefix

        // The lint of Qt 6.4 takes this document's ids in a component for unqualified names.
        // qmllint disable unqualified
        header: OrvaneContainers.HeaderContainer {
            OrvaneBars.NavBarDesktop {
                accessiblePrefix: popup.accessiblePrefix + "_header"
                title: popup.title
                rightFirstIcon: Orvane.Style.icons.Cross.M
                rightFirstIconName: qsTrId("close_button_name")

                onRightFirstIconClicked: popup.close()
            }
        }
        // qmllint enable unqualified

        OrvaneContainers.SectionRounded {
            footer: popup.macAddressUnsigned ? macAddressUnsignedComment : null

            OrvaneRows.InfoTitleSecondary {
                title: qsTrId("device_mac_address")
                subtitle: popup.deviceInfo.unitMAC ?? ""
                status: popup.macAddressUnsigned ? Orvane.Style.ds4.status.WARNING : Orvane.Style.ds4.status.DEFAULT
            }

            OrvaneRows.InfoTitleSecondary {
                title: qsTrId("device_id")
                subtitle: popup.deviceInfo.deviceID ?? ""
            }
        }

        OrvaneContainers.SectionRounded {
            // The lint of Qt 6.4 takes this document's ids in a component for unqualified names.
            // qmllint disable unqualified
            header: OrvaneRows.TitleLeftAlign {
                accessiblePrefix: popup.accessiblePrefix + "_fragment_preferences"
                title: qsTrId("fragment_preferences")
            }
            // qmllint enable unqualified

            OrvaneRows.InfoTitleSecondary {
                title: qsTrId("starting_from")
                subtitle: popup.deviceInfo.startingOn ?? ""
            }

            OrvaneRows.InfoTitleSecondary {
                title: qsTrId("ending_at")
                subtitle: popup.deviceInfo.endingOn ?? ""
            }

            OrvaneRows.InfoTitleSecondary {
                title: qsTrId("recording_duration")
                subtitle: popup.durationText(popup.deviceInfo.durationMs)
            }

            OrvaneRows.InfoTitleSecondary {
                title: qsTrId("camera_resolution_title")
                subtitle: popup.resolutionText(popup.deviceInfo.resolution)
            }

            OrvaneRows.InfoTitleSecondary {
                title: qsTrId("codec_camera")
                subtitle: popup.deviceInfo.videoCodec ?? ""
            }
        }
    }

    // The lint of Qt 6.4 takes this document's ids in a component for unqualified names.
    // qmllint disable unqualified
    Component {
        id: macAddressUnsignedComment

        OrvaneRows.Comment {
            icon: Orvane.Style.icons.Warning.S
            text: qsTrId("mac_not_signed")
            accessiblePrefix: popup.accessiblePrefix + "_mac_address"
        }
    }
    // qmllint enable unqualified
}
