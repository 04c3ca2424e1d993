// The drop shadow of our MultiEffect: a shape in one colour, blurred and offset, drawn under the
// picture by the effect. Only the shape's alpha counts; the colour is drawn opaque, and the
// shadow's transparency is the item's opacity.
import QtQuick
import Qt5Compat.GraphicalEffects as Compat

Item {
    id: shadow

    property Item shape: null
    property color color: "black"
    property real logicalRadius: 16
    property real offsetX: 0
    property real offsetY: 0

    Compat.ColorOverlay {
        id: shapeInColour

        anchors.fill: parent
        visible: false
        source: shadow.shape
        color: Qt.rgba(shadow.color.r, shadow.color.g, shadow.color.b, 1)
    }

    // Blurred in device pixels, as Qt5Compat's own drop shadow blurs.
    Compat.GaussianBlur {
        x: Math.round(shadow.offsetX)
        y: Math.round(shadow.offsetY)
        width: parent.width
        height: parent.height
        source: shapeInColour
        transparentBorder: true
        radius: shadow.logicalRadius * Screen.devicePixelRatio
        samples: Math.min(1 + 2 * Math.ceil(shadow.logicalRadius), 65) * Screen.devicePixelRatio
    }
}
