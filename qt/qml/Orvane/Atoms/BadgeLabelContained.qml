// A label 20 high on a plate whose colours follow `status`, unless a user overrides either colour.
// Hidden while its text is empty.
import QtQuick
import Orvane as Orvane

Item {
    id: badge

    property var __version__: 4.12
    property var accessiblePrefix: ""
    // Replaces the status colours whenever it is neither null nor undefined.
    property var badgeBackgroundColor: null
    property bool isEnabled: true
    property bool roundedEdges: true
    property int status: Orvane.Style.ds4.status.DEFAULT
    property var statusColors: {
        const figure = Orvane.Style.ds4.figure;
        switch (status) {
        case Orvane.Style.ds4.status.DEFAULT:
            return { backgroundColor: figure.interactive, textColor: figure.inverted };
        case Orvane.Style.ds4.status.WARNING:
            return { backgroundColor: figure.warningContrast, textColor: figure.inverted };
        case Orvane.Style.ds4.status.ATTENTION:
            return { backgroundColor: figure.attention, textColor: figure.inverted };
        case Orvane.Style.ds4.status.TRANSLUCENT:
            return { backgroundColor: Orvane.Style.ds4.bg.overlay, textColor: figure.base };
        default:
            return { backgroundColor: figure.secondary, textColor: figure.inverted };
        }
    }
    property string text: ""
    property var textColor: null
    property alias textRenderType: label.renderType

    width: Math.max(label.width + 8, 20)
    height: 20
    visible: text !== ""
    opacity: isEnabled ? 1 : Orvane.Style.disabledOpacity
    objectName: accessiblePrefix + "_badge_area"

    // The badge reads as its text (a file name, a time, a verdict).
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Rectangle {
        anchors.fill: parent
        color: badge.badgeBackgroundColor ?? badge.statusColors.backgroundColor
        radius: badge.roundedEdges ? 4 : 0
    }

    Orvane.Text {
        id: label

        anchors.centerIn: parent
        aStyle: Orvane.Style.ds4.text.special.BadgeRegular
        text: badge.text
        color: badge.textColor ?? badge.statusColors.textColor
        accessiblePrefix: badge.accessiblePrefix + "_badge"
        // The badge reads as the text already: once.
        Accessible.ignored: true
    }
}
