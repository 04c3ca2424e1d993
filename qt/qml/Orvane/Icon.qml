// One picture at a fixed size, recoloured to `color`; a colour with alpha 0 shows the
// picture in its own colours.
import QtQuick
import QtQuick.Effects
import Orvane as Orvane

Item {
    id: icon

    property var accessiblePrefix: ""
    property color color: Orvane.Style.colors.light1
    readonly property bool enabled: true
    property size iconSize
    property bool isEnabled: true
    readonly property bool isReady: imageItem.status === Image.Ready
    property url source

    width: imageItem.sourceSize.width
    height: imageItem.sourceSize.height
    opacity: isEnabled ? 1 : Orvane.Style.disabledOpacity
    objectName: accessiblePrefix + "_icon"

    // A picture only decorates: a button is named by what it does, a row by its words. A user
    // who gives a picture a meaning names it and sets `Accessible.ignored` to false.
    Accessible.role: Accessible.Graphic
    Accessible.ignored: true

    Image {
        id: imageItem

        anchors.fill: parent
        antialiasing: true
        source: icon.source
        visible: icon.color.a === 0
    }

    MultiEffect {
        id: colorOverlay

        anchors.fill: parent
        source: imageItem
        colorization: 1
        colorizationColor: icon.color
        visible: icon.color.a !== 0
    }

    Component.onCompleted: {
        if (iconSize.width >= 0 && iconSize.height >= 0)
            imageItem.sourceSize = iconSize;
        // Writing the effective size back makes it explicit: later sources are drawn at it.
        imageItem.sourceSize.width = imageItem.sourceSize.width;
        imageItem.sourceSize.height = imageItem.sourceSize.height;
    }
}
