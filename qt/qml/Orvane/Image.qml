// A picture of a given size with a fallback chain: the picture, else the default picture,
// else a placeholder icon on a plate. Pictures fill the item (cropped) within rounded corners.
import QtQuick
import QtQuick.Effects
import Orvane as Orvane

Item {
    id: image

    property var accessiblePrefix: ""
    property color backgroundColor: Orvane.Style.ds4.bg.high
    property bool cache: true
    property url defaultSource
    readonly property bool enabled: true
    property size imageSize: Orvane.Style.ds4.imageSize.L
    property bool isEnabled: true
    readonly property bool isLoading: primeImage.status === Image.Loading
    readonly property bool isReady: primeReady || defaultImage.status === Image.Ready || placeholderIcon.isReady
    property url placeholder
    property color placeholderColor: Orvane.Style.ds4.figure.disabled
    property int radius: 0
    property url source

    readonly property bool primeReady: primeImage.status === Image.Ready

    width: imageSize.width
    height: imageSize.height
    opacity: isEnabled ? 1.0 : Orvane.Style.disabledOpacity
    objectName: accessiblePrefix + (primeReady ? "_image" : "_default_image")

    // A picture only decorates unless its user names it and sets `Accessible.ignored` to false.
    Accessible.role: Accessible.Graphic
    Accessible.ignored: true

    Rectangle {
        id: background

        objectName: image.accessiblePrefix + "_placeholder_area"
        anchors.fill: parent
        color: image.backgroundColor
        radius: image.radius
        visible: !image.primeReady && defaultImage.status !== Image.Ready && placeholderIcon.isReady

        Accessible.role: Accessible.Graphic
        Accessible.ignored: true

        Orvane.Icon {
            id: placeholderIcon

            anchors.centerIn: parent
            source: image.placeholder
            color: image.placeholderColor
            accessiblePrefix: image.accessiblePrefix + "_placeholder"
            iconSize: {
                const side = image.imageSize.width;
                if (side === image.imageSize.height && side === 128)
                    return Orvane.Style.ds4.iconSize.XL;
                if (side === image.imageSize.height && side === 80)
                    return Orvane.Style.ds4.iconSize.L;
                return Orvane.Style.ds4.iconSize.M;
            }
        }
    }

    Image {
        id: primeImage

        objectName: "primeImage"
        anchors.fill: parent
        visible: false
        source: image.source
        cache: image.cache
        fillMode: Image.PreserveAspectCrop
        sourceSize: Qt.size(Math.trunc(image.imageSize.width * 2), Math.trunc(image.imageSize.height * 2))
    }

    Image {
        id: defaultImage

        objectName: "defaultImage"
        anchors.fill: parent
        visible: false
        source: image.defaultSource
        fillMode: Image.PreserveAspectCrop
        sourceSize: primeImage.sourceSize
    }

    Rectangle {
        id: roundedMask

        width: image.width
        height: image.height
        radius: image.radius
        visible: false
        layer.enabled: true
    }

    MultiEffect {
        objectName: "display"
        anchors.fill: parent
        source: image.primeReady ? primeImage : defaultImage
        maskEnabled: true
        maskSource: roundedMask
    }
}
