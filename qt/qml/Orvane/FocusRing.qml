// The keyboard focus of a control, drawn in one place for the library and the player: a line in the
// focus token's colour and width that stands the token's offset outside the control's edge (inside
// it, for a control as wide as the window) and follows its corners. Its control shows it only while
// the focus came from the keyboard.
import QtQuick
import Orvane as Orvane

Rectangle {
    // The corner radius of the control's plate; the ring's corners keep their distance from it.
    property real controlRadius: 0
    property bool isInside: false
    readonly property real reach: Orvane.Style.focusRing.offset + Orvane.Style.focusRing.width

    anchors.fill: parent
    anchors.margins: isInside ? reach : -reach
    radius: controlRadius > 0 && !isInside ? controlRadius + reach : 0
    color: Orvane.Style.ds4.figure.transparent
    border.color: Orvane.Style.focusRing.color
    border.width: Orvane.Style.focusRing.width

    Accessible.ignored: true
}
