// Paints the four corners outside a rounded rectangle in the lowest background colour, so that
// the parent looks rounded on that background. The border's inner edge runs along the mask's
// edges with radius maskRadius; clipping cuts the straight parts away.
import QtQuick
import Orvane as Orvane

Item {
    id: cornersMask

    property int maskRadius: 12

    anchors.fill: parent
    clip: true

    Rectangle {
        anchors.fill: parent
        anchors.margins: -cornersMask.maskRadius
        color: Orvane.Style.ds3.figure.transparent
        radius: 2 * cornersMask.maskRadius
        border.color: Orvane.Style.ds3.bg.lowest
        border.width: cornersMask.maskRadius
    }
}
