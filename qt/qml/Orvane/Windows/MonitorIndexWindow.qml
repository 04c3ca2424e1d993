// A small translucent window that numbers its screen in the lower left corner. The host sets
// `monitorIndex` (0-based); the window hides itself when it lands on another screen.
import QtQuick
import Orvane as Orvane

Window {
    id: monitorWindow

    property real monitorIndex: 0

    color: Qt.rgba(0, 0, 0, 0.8)
    flags: Qt.WindowStaysOnTopHint | Qt.NoDropShadowWindowHint | Qt.FramelessWindowHint | Qt.WindowTransparentForInput
    modality: Qt.NonModal
    width: 200
    height: 200
    minimumWidth: 200
    maximumWidth: 200
    minimumHeight: 200
    maximumHeight: 200
    x: Screen.virtualX + 72
    y: Screen.virtualY + Screen.height - height - 52

    onScreenChanged: visible = false
    Component.onCompleted: visible = true

    Rectangle {
        anchors.fill: parent
        border.color: "#FFFFFF"
        border.width: 4
        color: "transparent"
    }

    Text {
        objectName: "indexLabel"
        anchors.centerIn: parent
        color: "#FFFFFF"
        font.family: Orvane.Style.robotoRegular.name
        font.pixelSize: 100
        font.weight: 500
        horizontalAlignment: Text.AlignHCenter
        lineHeight: 120
        renderTypeQuality: Text.VeryHighRenderTypeQuality
        text: monitorWindow.monitorIndex + 1
        verticalAlignment: Text.AlignVCenter
    }
}
