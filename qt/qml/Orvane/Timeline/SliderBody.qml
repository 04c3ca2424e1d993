// The band of an export range between the two handles (`leftSliderControl` and
// `rightSliderControl` of the document that places it): a line at the top and at the bottom
// with a translucent fill between them, above its siblings.
import QtQuick
import Orvane as Orvane

Rectangle {
    id: body

    // The host's handles, or null where it has none (yet): found in the scope of the document
    // that places the band, where the lint cannot see them.
    // qmllint disable unqualified
    readonly property Item leftHandle: typeof leftSliderControl !== "undefined" ? leftSliderControl : null
    readonly property Item rightHandle: typeof rightSliderControl !== "undefined" ? rightSliderControl : null
    // qmllint enable unqualified

    // Collapsed without both handles.
    x: leftHandle ? leftHandle.x + leftHandle.width : 0
    z: 1
    width: leftHandle && rightHandle ? rightHandle.x - x : 0
    height: parent.height
    color: "transparent"

    Rectangle {
        anchors.top: parent.top
        width: parent.width
        height: 2
        color: Orvane.Style.ds3.figure.base
    }

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: body.height - 4
        color: Orvane.Style.ds3.figure.base
        opacity: 0.3
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 2
        color: Orvane.Style.ds3.figure.base
    }
}
