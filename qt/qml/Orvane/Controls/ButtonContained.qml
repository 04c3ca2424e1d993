// The filled pill button: a 40-pixel plate in the interactive or attention colour with an
// optional small icon and a one-line label; while loading, a spinner and a grey label without
// a plate.
import QtQuick
import Orvane as Orvane
import Orvane.Controls as OrvaneControls

OrvaneControls.ButtonBase {
    id: button

    property string text
    property url icon
    readonly property color btnColor: {
        if (isLoading)
            return Orvane.Style.ds4.figure.transparent;
        return status === Orvane.Style.ds4.status.ATTENTION ? Orvane.Style.ds4.figure.attention : Orvane.Style.ds4.figure.interactive;
    }
    readonly property bool isHovered: buttonMouseArea.isHovered
    readonly property bool isPressed: buttonMouseArea.isHeld
    readonly property real sideMargins: 16
    // Kept for its users; no size rule reads it.
    property real maxWidth: 0

    __version__: 4.9
    accessibleName: text
    activationEvent: true
    blocksWhileLoading: true
    focusRadius: height
    width: content.iconPart + content.naturalTextWidth + 2 * sideMargins
    height: 40

    Rectangle {
        id: buttonControl

        anchors.fill: parent
        color: button.btnColor
        border.color: button.btnColor
        radius: height
        opacity: buttonMouseArea.contentOpacity
        objectName: button.accessiblePrefix + "_button_contained_area"

        OrvaneControls.ButtonContent {
            id: content

            icon: button.icon
            text: button.text
            aStyle: Orvane.Style.ds4.text.button.MBold
            color: button.isLoading ? Orvane.Style.ds4.figure.secondary : Orvane.Style.ds4.figure.inverted
            isLoading: button.isLoading
            hasSpinner: true
            buttonWidth: button.width
            sideMargins: button.sideMargins
            partPrefix: button.accessiblePrefix + "_button_contained"
            spinnerPrefix: button.accessiblePrefix
        }
    }

    OrvaneControls.ButtonArea {
        id: buttonMouseArea

        control: button
        relaysEvents: true
        heldOpacity: Orvane.Style.disabledOpacity
        hoverOpacity: Orvane.Style.hoveredOpacity
        // The pointing hand stays while loading; the mouse then only does nothing.
        isEnabled: button.isEnabled
        acceptedButtons: Qt.LeftButton | Qt.RightButton
    }
}
