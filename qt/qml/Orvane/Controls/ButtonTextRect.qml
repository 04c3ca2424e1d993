// A text button without a plate: a one-line label in the status colour and an optional small icon
// on an area 36 high that sizes itself to its content. Pressing dims the content.
import QtQuick
import Orvane as Orvane
import Orvane.Controls as OrvaneControls

OrvaneControls.ButtonBase {
    id: button

    property url icon
    property bool isIconLeft: true
    // Kept for its users; the width rule does not read it.
    property real maxWidth: 0
    property alias mouseArea: buttonMouseArea
    readonly property real sideMargins: 16
    readonly property color statusColor: {
        const codes = Orvane.Style.ds4.status;
        const colors = {
            [codes.SECONDARY]: Orvane.Style.ds4.figure.base,
            [codes.WARNING]: Orvane.Style.ds4.figure.warningContrast,
            [codes.ATTENTION]: Orvane.Style.ds4.figure.attention,
            [codes.NOT_IMPORTANT]: Orvane.Style.ds4.figure.secondary,
            [codes.SPECIAL_NIGHT_MODE]: Orvane.Style.ds4.special.nightMode,
            [codes.SPECIAL_DISARMED]: Orvane.Style.ds4.special.disarmed,
            [codes.SPECIAL_WHITE]: Orvane.Style.ds4.special.white,
            [codes.SPECIAL_ARMED]: Orvane.Style.ds4.special.armed
        };
        return colors[status] ?? Orvane.Style.ds4.figure.interactive;
    }
    property string text: ""

    __version__: 4.15
    accessibleName: text
    blocksWhileLoading: true
    // The icon's gap counts also without a text.
    width: content.iconPart + content.naturalTextWidth + 2 * sideMargins
    height: 36

    Item {
        id: buttonControl

        objectName: button.accessiblePrefix
        anchors.fill: parent
        opacity: buttonMouseArea.contentOpacity

        OrvaneControls.ButtonContent {
            id: content

            icon: button.icon
            text: button.text
            aStyle: Orvane.Style.ds4.text.button.SBold
            color: button.statusColor
            isLoading: button.isLoading
            isIconLeft: button.isIconLeft
            buttonWidth: button.width
            sideMargins: button.sideMargins
            partPrefix: button.accessiblePrefix + "_button"
        }
    }

    OrvaneControls.ButtonArea {
        id: buttonMouseArea

        control: button
        // The token named for hovering serves for pressing here.
        heldOpacity: Orvane.Style.hoveredOpacity
    }
}
