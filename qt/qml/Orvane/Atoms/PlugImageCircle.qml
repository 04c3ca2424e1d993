// The circular illustration of message screens: a 128-pixel picture, or the `icon` on a round
// plate until the picture has loaded, with a status badge or a spinner at its lower right.
import QtQuick
import Orvane as Orvane

Item {
    id: plug

    property var __version__: 4.13
    property var accessiblePrefix: ""
    readonly property bool enabled: true
    property url icon
    property int illustrationKind: Orvane.Style.ds4.illustrationKind.ILLUSTRATION
    property url image
    property bool isEnabled: true
    property bool isLoading: false
    property int status: Orvane.Style.ds4.status.DEFAULT
    readonly property url statusIcon: {
        switch (status) {
        case Orvane.Style.ds4.status.POSITIVE:
            return Orvane.Style.multicolorIcons.Ok.L;
        case Orvane.Style.ds4.status.WARNING:
            return Orvane.Style.multicolorIcons.Warning.L;
        case Orvane.Style.ds4.status.ATTENTION:
            return Orvane.Style.multicolorIcons.Error.L;
        default:
            return "";
        }
    }

    width: parent ? parent.width : 0
    height: 136
    objectName: accessiblePrefix + "_plug_area"

    // The illustration only decorates the page: a screen reader passes it.
    Accessible.role: Accessible.Grouping
    Accessible.ignored: true

    Orvane.Image {
        id: picture

        anchors.centerIn: parent
        imageSize: Orvane.Style.ds4.imageSize.L
        radius: width / 2
        source: plug.image
        placeholder: plug.icon
        // A kind outside the table draws like an illustration.
        placeholderColor: {
            switch (plug.illustrationKind) {
            case Orvane.Style.ds4.illustrationKind.PLACEHOLDER:
                return Orvane.Style.ds4.figure.nonessential;
            case Orvane.Style.ds4.illustrationKind.ATTENTION:
                return Orvane.Style.ds4.figure.attention;
            default:
                return Orvane.Style.ds4.figure.base;
            }
        }
        isEnabled: plug.isEnabled
        accessiblePrefix: plug.accessiblePrefix + "_plug"
    }

    Item {
        id: badge

        anchors.right: picture.right
        anchors.rightMargin: -4
        anchors.bottom: picture.bottom
        anchors.bottomMargin: -4
        width: 40
        height: 40

        // A multicolour picture, shown in its own colours.
        Orvane.Icon {
            anchors.fill: parent
            iconSize: Orvane.Style.ds4.iconSize.L
            color: Orvane.Style.ds4.figure.transparent
            source: plug.statusIcon
            accessiblePrefix: plug.accessiblePrefix + "_status"
        }

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: Orvane.Style.ds4.bg.high
            visible: plug.isLoading

            Orvane.Spinner {
                anchors.centerIn: parent
                size: Orvane.Style.ds4.spinnerSize.M
                accessiblePrefix: plug.accessiblePrefix
            }
        }
    }
}
