// A title with a subtitle right below it, each at most two lines. Its implicit height is the sum
// of the two texts' heights, which the rows that place it rely on.
import QtQuick
import Orvane as Orvane

Item {
    id: atom

    property alias title: titleText.text
    property alias subtitle: subtitleText.text
    property color subtitleColor: Orvane.Style.colors.secondary
    property string accessiblePrefix: ""
    property var __version__: 4.11

    implicitHeight: titleText.implicitHeight + subtitleText.implicitHeight

    Orvane.Text {
        id: titleText

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        maximumLineCount: 2
        accessiblePrefix: atom.accessiblePrefix + "_title"
    }

    Orvane.Text {
        id: subtitleText

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: titleText.bottom
        color: atom.subtitleColor
        maximumLineCount: 2
        accessiblePrefix: atom.accessiblePrefix + "_subtitle"
    }
}
