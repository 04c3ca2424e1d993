// What the two row buttons share: a dark plate 48 high with one line of text in the interactive
// or attention colour, as wide as the text plus 16 on each side unless its user stretches it.
import QtQuick
import Orvane as Orvane
import Orvane.Controls as OrvaneControls

OrvaneControls.ButtonBase {
    id: button

    readonly property real sideMargins: 16
    readonly property color statusColor: status === Orvane.Style.ds4.status.ATTENTION ? Orvane.Style.ds4.figure.attention
                                                                             : Orvane.Style.ds4.figure.interactive
    property string text: ""
    // Set by the variants: the plate's corner radius, and the left-aligned look, whose text stands
    // 16 from the left edge and whose click takes the keyboard focus.
    property int plateRadius: 0
    property bool isLeftAligned: false

    accessibleName: text
    blocksWhileLoading: true
    focusRadius: plateRadius
    width: label.naturalWidth + 2 * sideMargins
    height: 48

    Rectangle {
        id: buttonControl

        anchors.fill: parent
        color: buttonMouseArea.isHeld ? Orvane.Style.ds4.bg.lowest : Orvane.Style.ds4.bg.highest
        radius: button.plateRadius
        opacity: button.isEnabled ? 1 : Orvane.Style.disabledOpacity
        objectName: button.accessiblePrefix + "_button_area"

        OrvaneControls.ButtonLabel {
            id: label

            x: button.isLeftAligned ? button.sideMargins : (parent.width - width) / 2
            text: button.text
            aStyle: Orvane.Style.ds4.text.button.MBold
            color: button.statusColor
            room: button.width - 2 * button.sideMargins
            horizontalAlignment: button.isLeftAligned ? Text.AlignLeft : Text.AlignHCenter
            accessiblePrefix: button.accessiblePrefix + "_button"
        }
    }

    OrvaneControls.ButtonArea {
        id: buttonMouseArea

        control: button
        takesFocus: button.isLeftAligned
    }
}
