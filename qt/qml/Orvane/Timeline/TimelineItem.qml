// One ruler tick. The timeline view item creates the ticks from this file, places them and
// writes `text`: a time label on major ticks, empty on minor ones.
import QtQuick
import Orvane as Orvane

Rectangle {
    id: tick

    property string text: ""

    width: 1
    height: text !== "" ? 8 : 4
    color: "#5E5E5E"
    antialiasing: true

    // Most ticks are unlabelled: the label item exists only while there is a text.
    Loader {
        anchors.fill: parent
        active: tick.text !== ""

        // The lint of Qt 6.4 takes this document's ids in a component for unqualified names.
        // qmllint disable unqualified
        sourceComponent: Text {
            objectName: "label"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.bottom
            anchors.topMargin: 4
            color: Orvane.Style.colors.light3
            font.family: Orvane.Style.robotoRegular.name
            font.pixelSize: 8
            font.weight: Font.Medium
            horizontalAlignment: Text.AlignHCenter
            lineHeight: 10
            lineHeightMode: Text.FixedHeight
            text: tick.text
        }
        // qmllint enable unqualified
    }
}
