// A pill-shaped badge as high as its text, on a plate coloured by `status`. Hidden while its text
// is empty.
import QtQuick
import Orvane as Orvane

Item {
    id: badge

    property var __version__: 4.10
    property var accessiblePrefix: ""
    readonly property color backgroundColor: {
        switch (status) {
        case Orvane.Style.ds4.status.DEFAULT:
            return Orvane.Style.ds4.figure.interactive;
        case Orvane.Style.ds4.status.WARNING:
            return Orvane.Style.ds4.figure.warningContrast;
        case Orvane.Style.ds4.status.ATTENTION:
            return Orvane.Style.ds4.figure.attention;
        default:
            return Orvane.Style.ds4.figure.transparent;
        }
    }
    property bool isEnabled: true
    property int status: Orvane.Style.ds4.status.DEFAULT
    property string text: ""

    width: Math.max(label.width + 8, 20)
    height: label.height
    visible: text !== ""
    opacity: isEnabled ? 1 : Orvane.Style.disabledOpacity
    objectName: accessiblePrefix + "_badge_area"

    // The badge reads as its text.
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Rectangle {
        anchors.fill: parent
        color: badge.backgroundColor
        radius: height / 2
    }

    Orvane.Text {
        id: label

        anchors.centerIn: parent
        aStyle: Orvane.Style.ds4.text.special.BadgeRegular
        text: badge.text
        color: Orvane.Style.ds4.figure.inverted
        accessiblePrefix: badge.accessiblePrefix + "_badge"
        // The badge reads as the text already: once.
        Accessible.ignored: true
    }
}
