// A filled rounded-rectangle button 36 high that sizes itself to its content: a one-line label
// and an optional small icon in the status colour on a grey plate, which turns black while
// pressed (or while `showPress`, when the owner drives the pressed look).
import QtQuick
import Orvane as Orvane
import Orvane.Controls as OrvaneControls

OrvaneControls.ButtonBase {
    id: button

    // Milliseconds of every change of the plate's colour; 0 changes it at once.
    property real animationDuration: 0
    property bool disableClickColorChange: false
    property url icon
    property bool isIconLeft: true
    // Kept for its users; the width rule does not read it.
    property real maxWidth: 0
    property bool showPress: false
    readonly property real sideMargins: 16
    readonly property color statusColor: {
        const codes = Orvane.Style.ds4.status;
        const colors = {
            [codes.SECONDARY]: Orvane.Style.ds4.figure.nonessential,
            [codes.WARNING]: Orvane.Style.ds4.figure.warningContrast,
            [codes.ATTENTION]: Orvane.Style.ds4.figure.attention,
            [codes.SPECIAL_NIGHT_MODE]: Orvane.Style.ds4.special.nightMode,
            [codes.SPECIAL_DISARMED]: Orvane.Style.ds4.special.disarmed,
            [codes.SPECIAL_ARMED]: Orvane.Style.ds4.special.armed
        };
        return colors[status] ?? Orvane.Style.ds4.figure.interactive;
    }
    property string text: ""

    __version__: 4.15
    accessibleName: text
    blocksWhileLoading: true
    focusRadius: 8
    // The gap counts only between an icon and a text.
    width: content.iconWidth + content.naturalTextWidth
           + (content.iconShown && content.naturalTextWidth !== 0 ? content.spacing : 0) + 2 * sideMargins
    height: 36

    Rectangle {
        id: buttonControl

        readonly property bool isPressed: button.disableClickColorChange ? button.showPress : buttonMouseArea.isHeld

        objectName: button.accessiblePrefix + "_button_area"
        anchors.fill: parent
        color: isPressed ? Orvane.Style.ds4.bg.lowest : Orvane.Style.ds4.bg.highest
        radius: 8
        opacity: buttonMouseArea.contentOpacity

        Behavior on color {
            ColorAnimation {
                duration: Math.trunc(button.animationDuration)
            }
        }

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
    }
}
