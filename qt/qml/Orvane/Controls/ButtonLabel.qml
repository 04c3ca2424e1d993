// The text box of a one-line button label: as wide as its text, or as wide as `room` with the
// text elided at the right when the room is smaller. `naturalWidth` is the text's one-line width,
// from which the buttons take their own width.
import QtQuick
import Orvane as Orvane

Item {
    id: box

    property string text
    property var aStyle
    property color color
    property real room
    property int horizontalAlignment: Text.AlignHCenter
    property string accessiblePrefix
    readonly property real naturalWidth: fakeText.width

    // No room at all leaves no text rather than a negative width.
    width: Math.max(0, Math.min(naturalWidth, room))
    height: parent.height

    Orvane.Text {
        id: buttonText

        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        aStyle: box.aStyle
        text: box.text
        color: box.color
        hasElide: true
        wrapMode: Text.NoWrap
        horizontalAlignment: box.horizontalAlignment
        verticalAlignment: Text.AlignVCenter
        accessiblePrefix: box.accessiblePrefix
    }

    Orvane.Text {
        id: fakeText

        visible: false
        aStyle: box.aStyle
        text: box.text
    }
}
