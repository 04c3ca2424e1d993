// The footer type of a page: its items stacked 1 pixel apart inside `customMargins`, on a plate
// of the high background unless `hasBackground` is false; 0 high while empty.
import QtQuick
import Orvane as Orvane

Rectangle {
    id: footerScreenItem

    property var accessiblePrefix: ""
    property var customMargins: ({ left: 24, right: 24, top: 8, bottom: 24 })
    default property alias data: column.data
    property bool hasBackground: true

    width: parent ? parent.width : 0
    height: column.height !== 0 ? column.height + customMargins.bottom + customMargins.top : 0
    color: hasBackground ? Orvane.Style.ds4.bg.high : Orvane.Style.ds4.figure.transparent

    objectName: accessiblePrefix + "_area"
    Accessible.role: Accessible.Grouping

    Column {
        id: column

        anchors.left: parent.left
        anchors.leftMargin: footerScreenItem.customMargins.left
        anchors.right: parent.right
        anchors.rightMargin: footerScreenItem.customMargins.right
        anchors.top: parent.top
        anchors.topMargin: footerScreenItem.customMargins.top
        spacing: 1
    }
}
