// The outlined pill button: a 40-pixel pill with a 1-pixel outline, label and icon in the status
// colour over a transparent inside; while loading, a spinner and a grey label without an outline.
// Only left clicks count, and none while loading.
import QtQuick
import Orvane as Orvane
import Orvane.Controls as OrvaneControls

OrvaneControls.ButtonBase {
    id: button

    property string text
    property url icon
    readonly property bool isHovered: buttonMouseArea.isHovered
    readonly property real sideMargins: 16
    // Kept for its users; no size rule reads it.
    property real maxWidth: 0

    __version__: 4.13
    accessibleName: text
    blocksWhileLoading: true
    focusRadius: height
    width: content.iconPart + content.naturalTextWidth + 2 * sideMargins
    height: 40

    Rectangle {
        id: buttonControl

        anchors.fill: parent
        color: Orvane.Style.ds4.figure.transparent
        border.color: {
            if (button.isLoading)
                return Orvane.Style.ds4.figure.transparent;
            return button.status === Orvane.Style.ds4.status.ATTENTION ? Orvane.Style.ds4.figure.attention : Orvane.Style.ds4.figure.interactive;
        }
        radius: height
        opacity: buttonMouseArea.contentOpacity
        objectName: button.accessiblePrefix + "_button_area"

        OrvaneControls.ButtonContent {
            id: content

            icon: button.icon
            text: button.text
            aStyle: Orvane.Style.ds4.text.button.MBold
            color: button.isLoading ? Orvane.Style.ds4.figure.secondary : buttonControl.border.color
            isLoading: button.isLoading
            hasSpinner: true
            buttonWidth: button.width
            sideMargins: button.sideMargins
            partPrefix: button.accessiblePrefix + "_button"
            spinnerPrefix: button.accessiblePrefix
        }
    }

    OrvaneControls.ButtonArea {
        id: buttonMouseArea

        control: button
        heldOpacity: Orvane.Style.disabledOpacity
        hoverOpacity: Orvane.Style.hoveredOpacity
    }
}
