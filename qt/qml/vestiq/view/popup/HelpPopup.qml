// Links to the maker's pages: how to use the player and the legal texts. A row opens its page in
// the default browser and leaves the popup open.
import QtQuick
import Orvane as Orvane
import Orvane.Bars as OrvaneBars
import Orvane.Components.Rows as OrvaneRows
import Orvane.Containers as OrvaneContainers
import Orvane.Screens as OrvaneScreens

OrvaneScreens.ScreenItemPopupSmall {
    id: popup

    readonly property var links: [
        { "key": "player_how_to", "url": "https://www.zelvar.com/support/media-player" },
        { "key": "end_user_agreement", "url": "https://www.zelvar.com/legal/end-user-agreement" },
        { "key": "privacy_policy_mobile_key", "url": "https://www.zelvar.com/legal/privacy-policy" },
        { "key": "software_license_agreement", "url": "https://www.zelvar.com/legal/partner-license-agreement" }
    ]

    accessiblePrefix: "help_popup"
    title: qsTrId("help")
    height: 299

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
            Repeater {
                model: popup.links

                OrvaneRows.SettingsTitlePrimaryNavigation {
                    required property var modelData

                    title: qsTrId(modelData.key)

                    onClicked: Qt.openUrlExternally(modelData.url)
                }
            }
        }
    }
}
