// A row that counts the presses and clicks of either mouse button that reach it. Tests put the
// item under test on it to see which presses the item lets through.
import QtQuick

Rectangle {
    id: row

    property int presses: 0
    property int clicks: 0
    property int lastButton: Qt.NoButton

    width: 400
    height: 100
    color: "#808080"

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onPressed: ++row.presses
        onClicked: mouse => {
            ++row.clicks;
            row.lastButton = mouse.button;
        }
    }
}
