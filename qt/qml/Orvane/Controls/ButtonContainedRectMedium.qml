// The player's bar button: a rounded plate 36 high with an icon, a label or both, a hover look
// and an active look. It has no pressed look, no spinner and no colours by status.
import QtQuick
import QtQuick.Layouts
import Orvane as Orvane
import Orvane.Controls as OrvaneControls

OrvaneControls.ButtonBase {
    id: button

    property url icon
    property string text
    property bool isIconLeft: true
    property bool isActive: false
    property var acceptedMouseButtons: Qt.LeftButton
    property var buttonColor: {
        if (isActive)
            return Orvane.Style.ds4.figure.interactive;
        return isHovered ? Orvane.Style.ds3.bg.lowest : Orvane.Style.ds4.bg.highest;
    }
    property var textColor: isActive ? Orvane.Style.ds4.special.black : Orvane.Style.ds4.special.white
    property int contentWidth: Math.trunc(layout.naturalWidth + 2 * buttonBg.sideMargin)
    // Hover is tracked only while enabled.
    readonly property bool isHovered: mouseArea.isHovered
    readonly property bool isPressed: mouseArea.isHeld

    __version__: 4.17
    accessibleName: text
    activationEvent: null
    focusRadius: 8
    width: buttonBg.width
    height: buttonBg.height

    Rectangle {
        id: buttonBg

        readonly property int sideMargin: 12

        color: button.buttonColor
        radius: 8
        width: button.contentWidth
        height: layout.height
        objectName: button.accessiblePrefix + "_button_contained_rect_medium_area"

        RowLayout {
            id: layout

            // The content's own width: the layout rounds its implicit width up to whole pixels.
            readonly property real naturalWidth: (bIcon.visible ? bIcon.Layout.preferredWidth : 0)
                                                 + (bIcon.visible && bText.visible ? spacing : 0)
                                                 + (bText.visible ? bText.implicitWidth : 0)

            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            width: implicitWidth
            height: 36
            spacing: 8
            layoutDirection: button.isIconLeft ? Qt.LeftToRight : Qt.RightToLeft
            opacity: mouseArea.contentOpacity

            Orvane.Icon {
                id: bIcon

                Layout.preferredWidth: iconSize.width
                Layout.preferredHeight: iconSize.height
                iconSize: Orvane.Style.ds4.iconSize.M
                color: button.textColor
                source: button.icon
                visible: button.icon.toString() !== ""
                accessiblePrefix: button.accessiblePrefix + "_button_contained_rect_medium"
            }

            Orvane.Text {
                id: bText

                Layout.fillHeight: true
                Layout.fillWidth: true
                aStyle: Orvane.Style.ds4.text.button.SBold
                color: button.textColor
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.NoWrap
                text: button.text
                visible: button.text !== ""
                accessiblePrefix: button.accessiblePrefix + "_button_contained_rect_medium"
            }
        }
    }

    OrvaneControls.ButtonArea {
        id: mouseArea

        control: button
        relaysEvents: true
        hoverOpacity: Orvane.Style.hoveredOpacity
        acceptedButtons: button.acceptedMouseButtons
    }
}
