// The mini-map of the digital zoom: a framed live copy of the whole unzoomed picture with a zone
// that marks the part the zoomed view shows, from the zoom overlay's translation and size.
import QtQuick

Rectangle {
    id: preview

    property color fillColor
    property var previewSource
    // The zoom factor; it shadows the item's own drawing scale, so the map is never drawn scaled.
    property real scale: 0
    property real topMargin: 0
    // The zoom overlay whose translation (`deltaXY`) and size the zone maps.
    required property Item zoomOverlay

    signal clicked()

    anchors.right: parent.right
    anchors.rightMargin: 24
    anchors.top: parent.top
    anchors.topMargin: topMargin
    color: "transparent"
    border.color: "black"
    border.width: 1

    // The source in its own coordinates: the zoom the host applies to it does not act here.
    ShaderEffectSource {
        objectName: "pictureCopy"
        anchors.centerIn: parent
        width: parent.width - 2 * parent.border.width
        height: parent.height - 2 * parent.border.width
        sourceItem: preview.previewSource
    }

    // The visible fraction of the zoomed picture, mapped onto the map.
    Rectangle {
        id: zoomZone

        property real borderWidth: 2.0

        objectName: "zoomZone"
        x: -width * preview.zoomOverlay.deltaXY.x / preview.zoomOverlay.width
        y: -height * preview.zoomOverlay.deltaXY.y / preview.zoomOverlay.height
        width: preview.width / preview.scale
        height: preview.height / preview.scale
        color: "transparent"
        border.color: preview.fillColor
        border.width: borderWidth

        Rectangle {
            objectName: "zoneFill"
            anchors.centerIn: parent
            width: zoomZone.width - 2 * zoomZone.borderWidth
            height: zoomZone.height - 2 * zoomZone.borderWidth
            color: preview.fillColor
            opacity: 0.5
        }
    }

    // Left presses belong to the map; every other input falls through to the overlay below.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton

        onClicked: preview.clicked()
    }
}
