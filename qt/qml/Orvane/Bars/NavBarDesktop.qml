// Header bar of pages and popups: a 56-pixel band with a centred title, an optional icon button at
// the left and up to two at the right. The title keeps equal margins at both sides, wide enough
// for the wider button group, so that it stays centred on the bar whatever buttons are shown.
import QtQuick
import Orvane as Orvane
import Orvane.Components as OrvaneComponents
import Orvane.Controls as OrvaneControls

OrvaneComponents.OrvaneComponent {
    id: navBar

    property string title: ""
    property url leftIcon
    property url rightFirstIcon
    property url rightSecondIcon
    // What each icon button does, in the user's language: the names a screen reader speaks.
    property string leftIconName: ""
    property string rightFirstIconName: ""
    property string rightSecondIconName: ""
    property bool isLeftIconHidden: false
    property bool isRightFirstIconHidden: false
    property bool isRightSecondIconHidden: false
    property var rightFirstIconStateBehavior: Orvane.Style.ds4.stateBehavior.INHERITED
    property bool hasColor: true
    // Accepted for the frames that set them; the bar shows its title and keeps square corners
    // whatever they say.
    property bool isTitleHidden: false
    property bool isTopRound: false

    signal leftIconClicked
    signal rightFirstIconClicked
    signal rightSecondIconClicked

    __version__: 4.17
    color: hasColor ? Orvane.Style.ds3.bg.high : Orvane.Style.ds4.figure.transparent
    interactive: false
    width: parent ? parent.width : 0
    height: 56

    Item {
        id: buttonBand

        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 24

        Row {
            id: leftIconsRow

            objectName: "leftIconsRow"
            anchors.left: parent.left
            anchors.leftMargin: 16
            height: 24

            OrvaneControls.ButtonIcon {
                id: leftButtonIcon

                source: navBar.leftIcon
                visible: navBar.leftIcon.toString() !== "" && !navBar.isLeftIconHidden
                accessiblePrefix: navBar.accessiblePrefix + "_navbar_left"
                accessibleName: navBar.leftIconName
                onClicked: navBar.leftIconClicked()
            }
        }

        Orvane.Text {
            id: navbarText

            readonly property real sideMargin: {
                if (leftIconsRow.width === 0 && rightIconsRow.width === 0)
                    return 16;
                return Math.max(leftIconsRow.width, rightIconsRow.width) + 2 * 16;
            }

            anchors.left: parent.left
            anchors.leftMargin: sideMargin
            anchors.right: parent.right
            anchors.rightMargin: sideMargin
            anchors.top: parent.top
            aStyle: Orvane.Style.ds4.text.title.XSRegular
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.NoWrap
            hasElide: true
            text: navBar.title
            accessiblePrefix: navBar.accessiblePrefix + "_navbar"
        }

        Row {
            id: rightIconsRow

            objectName: "rightIconsRow"
            anchors.right: parent.right
            anchors.rightMargin: 16
            height: 24
            layoutDirection: Qt.RightToLeft
            spacing: 16

            OrvaneControls.ButtonIcon {
                id: rightFirstButtonIcon

                source: navBar.rightFirstIcon
                visible: navBar.rightFirstIcon.toString() !== "" && !navBar.isRightFirstIconHidden
                stateBehavior: navBar.rightFirstIconStateBehavior
                isEnabled: Orvane.Style.ds4.stateBehavior.checkIsEnabled(navBar.isEnabled, navBar.rightFirstIconStateBehavior)
                accessiblePrefix: navBar.accessiblePrefix + "_navbar_right"
                accessibleName: navBar.rightFirstIconName
                onClicked: navBar.rightFirstIconClicked()
            }

            OrvaneControls.ButtonIcon {
                id: rightSecondButtonIcon

                source: navBar.rightSecondIcon
                visible: navBar.rightSecondIcon.toString() !== "" && !navBar.isRightSecondIconHidden
                accessiblePrefix: navBar.accessiblePrefix + "_navbar_right_second"
                accessibleName: navBar.rightSecondIconName
                onClicked: navBar.rightSecondIconClicked()
            }
        }
    }
}
