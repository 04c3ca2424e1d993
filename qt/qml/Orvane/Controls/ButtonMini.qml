// A small pill 51 by 30 filled with a preset's colour and showing the preset's icon. Left and
// right clicks have signals of their own; a spinner replaces the pill while loading.
import QtQuick
import Orvane as Orvane
import Orvane.Controls as OrvaneControls

OrvaneControls.ButtonBase {
    id: button

    // A preset of Orvane.Style.ds4.buttonMini: { icon, color }. Without one the pill is
    // interactive and bare.
    property var style
    readonly property bool isHovered: buttonMiniMouseArea.isHovered

    __version__: 4.14
    blocksWhileLoading: true
    focusRadius: 15
    width: 51
    height: 30

    Rectangle {
        anchors.fill: parent
        radius: 15
        color: {
            if (button.isLoading)
                return Orvane.Style.ds4.figure.transparent;
            return button.style?.color ?? Orvane.Style.ds4.figure.interactive;
        }
        opacity: buttonMiniMouseArea.contentOpacity
        objectName: button.accessiblePrefix + "_button_mini_area"

        // Made only while it turns.
        Loader {
            anchors.centerIn: parent
            active: button.isLoading
            sourceComponent: Orvane.Spinner {
                size: Orvane.Style.ds4.spinnerSize.M
            }
        }

        Orvane.Icon {
            id: iconItem

            anchors.centerIn: parent
            iconSize: Orvane.Style.ds4.iconSize.M
            color: Orvane.Style.ds4.figure.inverted
            source: button.style?.icon ?? ""
            visible: !button.isLoading
            accessiblePrefix: button.accessiblePrefix + "_button_mini"
        }

        OrvaneControls.ButtonArea {
            id: buttonMiniMouseArea

            control: button
            takesFocus: true
            hasRightClick: true
            heldOpacity: Orvane.Style.disabledOpacity
            hoverOpacity: Orvane.Style.hoveredOpacity
            acceptedButtons: Qt.LeftButton | Qt.RightButton
        }
    }
}
