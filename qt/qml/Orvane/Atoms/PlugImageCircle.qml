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
    property int illustrationKind: ui.ds4.illustrationKind.ILLUSTRATION
    property url image
    property bool isEnabled: true
    property bool isLoading: false
    property int status: ui.ds4.status.DEFAULT
    readonly property url statusIcon: {
        switch (status) {
        case ui.ds4.status.POSITIVE:
            return ui.multicolorIcons.Ok.L;
        case ui.ds4.status.WARNING:
            return ui.multicolorIcons.Warning.L;
        case ui.ds4.status.ATTENTION:
            return ui.multicolorIcons.Error.L;
        default:
            return "";
        }
    }

    width: parent ? parent.width : 0
    height: 136

    Accessible.role: Accessible.Grouping
    Accessible.name: accessiblePrefix + "_plug_area"

    Orvane.Image {
        id: picture

        anchors.centerIn: parent
        imageSize: ui.ds4.imageSize.L
        radius: width / 2
        source: plug.image
        placeholder: plug.icon
        // A kind outside the table draws like an illustration.
        placeholderColor: {
            switch (plug.illustrationKind) {
            case ui.ds4.illustrationKind.PLACEHOLDER:
                return ui.ds4.figure.nonessential;
            case ui.ds4.illustrationKind.ATTENTION:
                return ui.ds4.figure.attention;
            default:
                return ui.ds4.figure.base;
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
            iconSize: ui.ds4.iconSize.L
            color: ui.ds4.figure.transparent
            source: plug.statusIcon
            accessiblePrefix: plug.accessiblePrefix + "_status"
        }

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: ui.ds4.bg.high
            visible: plug.isLoading

            Orvane.Spinner {
                anchors.centerIn: parent
                size: ui.ds4.spinnerSize.M
                accessiblePrefix: plug.accessiblePrefix
            }
        }
    }
}
