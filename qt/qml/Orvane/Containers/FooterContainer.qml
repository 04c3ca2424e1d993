// Footer plate of a page container: its items stacked 1 pixel apart, 8 pixels below the top,
// 24 from the sides and above the bottom; 0 high while empty.
import QtQuick
import Orvane as Orvane

Rectangle {
    id: footerContainer

    default property alias data: column.data
    property bool hasBackground: true

    width: parent ? parent.width : 0
    height: column.height > 0 ? column.height + 24 + 8 : 0
    color: hasBackground ? Orvane.Style.ds4.bg.high : Orvane.Style.ds4.figure.transparent

    Column {
        id: column

        anchors.left: parent.left
        anchors.leftMargin: 24
        anchors.right: parent.right
        anchors.rightMargin: 24
        anchors.top: parent.top
        anchors.topMargin: 8
        spacing: 1
    }
}
