// An information entry of fixed height that leads somewhere: an optional icon, a caption above
// a value coloured by status, and a chevron. A click anywhere on it is the base's `clicked`.
import QtQuick
import Orvane as Orvane
import Orvane.Components as OrvaneComponents

OrvaneComponents.OrvaneComponent {
    id: infoTitleSecondaryNavigation

    property url icon
    property string subtitle: ""
    property string title: ""

    __version__: 4.9
    width: parent ? parent.width : 0
    height: 68
    color: isHovered ? ui.ds4.bg.high : ui.ds4.bg.highest

    Orvane.Icon {
        id: leadingIcon

        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        source: infoTitleSecondaryNavigation.icon
        iconSize: ui.ds4.iconSize.M
        color: ui.ds4.figure.base
        visible: source.toString() !== ""
        isEnabled: infoTitleSecondaryNavigation.isEnabled
        accessiblePrefix: infoTitleSecondaryNavigation.accessiblePrefix
    }

    Column {
        id: textColumn

        anchors.left: leadingIcon.visible ? leadingIcon.right : parent.left
        anchors.leftMargin: 16
        anchors.right: chevronIcon.left
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter

        Orvane.Text {
            width: textColumn.width
            text: infoTitleSecondaryNavigation.title
            color: ui.ds4.figure.secondary
            hasElide: true
            isEnabled: infoTitleSecondaryNavigation.isEnabled
            accessiblePrefix: infoTitleSecondaryNavigation.accessiblePrefix + "_title"
        }

        Orvane.Text {
            width: textColumn.width
            text: infoTitleSecondaryNavigation.subtitle
            aStyle: ui.ds4.text.body.LRegular
            color: {
                const colours = {
                    [ui.ds4.status.DEFAULT]: ui.ds4.figure.base,
                    [ui.ds4.status.POSITIVE]: ui.ds4.figure.positiveContrast,
                    [ui.ds4.status.WARNING]: ui.ds4.figure.warningContrast,
                    [ui.ds4.status.ATTENTION]: ui.ds4.figure.attention,
                    [ui.ds4.status.HAZARD]: ui.ds4.figure.hazard,
                    [ui.ds4.status.NOT_IMPORTANT]: ui.ds4.figure.nonessential
                };
                return colours[infoTitleSecondaryNavigation.status] ?? ui.ds4.figure.base;
            }
            hasElide: true
            isEnabled: infoTitleSecondaryNavigation.isEnabled
            accessiblePrefix: infoTitleSecondaryNavigation.accessiblePrefix + "_subtitle"
        }
    }

    Orvane.Icon {
        id: chevronIcon

        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        source: ui.icons.ChevronRight.S
        iconSize: Orvane.Style.ds4.iconSize.S
        color: ui.ds4.figure.nonessential
        isEnabled: infoTitleSecondaryNavigation.isEnabled
        accessiblePrefix: infoTitleSecondaryNavigation.accessiblePrefix + "_action_arrow"
    }
}
