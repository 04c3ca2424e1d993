// A small pill 51 by 30 filled with a preset's colour and showing the preset's icon. Left and
// right clicks have signals of their own; a spinner replaces the pill while loading.
import QtQuick
import Orvane as Orvane
import Orvane.Controls as OrvaneControls

OrvaneControls.OrvaneControl {
    id: button

    // A preset of ui.ds4.buttonMini: { icon, color }. Without one the pill is interactive and bare.
    property var style
    readonly property bool isHovered: isEnabled && !isLoading && buttonMiniMouseArea.containsMouse

    signal clicked
    signal rightClicked

    __version__: 4.14
    width: 51
    height: 30

    Rectangle {
        anchors.fill: parent
        radius: 15
        color: {
            if (button.isLoading)
                return ui.ds4.figure.transparent;
            return button.style?.color ?? ui.ds4.figure.interactive;
        }
        opacity: {
            if (!button.isEnabled)
                return ui.disabledOpacity;
            if (buttonMiniMouseArea.pressed)
                return 0.3;
            return button.isHovered ? 0.6 : 1;
        }

        Accessible.role: Accessible.Graphic
        Accessible.name: button.accessiblePrefix + "_button_mini_area"
        Accessible.description: iconItem.source.toString()
        Accessible.checkable: visible && enabled
        Accessible.onPressAction: {
            if (Accessible.checkable)
                button.clicked();
        }

        // Made only while it turns.
        Loader {
            anchors.centerIn: parent
            active: button.isLoading
            sourceComponent: Orvane.Spinner {
                size: ui.ds4.spinnerSize.M
            }
        }

        Orvane.Icon {
            id: iconItem

            anchors.centerIn: parent
            iconSize: ui.ds4.iconSize.M
            color: ui.ds4.figure.inverted
            source: button.style?.icon ?? ""
            visible: !button.isLoading
            accessiblePrefix: button.accessiblePrefix + "_button_mini"
        }

        Orvane.MouseArea {
            id: buttonMiniMouseArea

            acceptedButtons: Qt.LeftButton | Qt.RightButton
            hoverEnabled: button.isEnabled
            isEnabled: button.isEnabled && !button.isLoading
            onClicked: mouse => {
                if (mouse.button === Qt.RightButton) {
                    button.rightClicked();
                    return;
                }
                button.forceActiveFocus();
                button.clicked();
            }
        }
    }
}
