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
    color: isHovered ? Orvane.Style.ds4.bg.high : Orvane.Style.ds4.bg.highest

    Orvane.Icon {
        id: leadingIcon

        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        source: infoTitleSecondaryNavigation.icon
        iconSize: Orvane.Style.ds4.iconSize.M
        color: Orvane.Style.ds4.figure.base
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
            color: Orvane.Style.ds4.figure.secondary
            hasElide: true
            isEnabled: infoTitleSecondaryNavigation.isEnabled
            accessiblePrefix: infoTitleSecondaryNavigation.accessiblePrefix + "_title"
        }

        Orvane.Text {
            width: textColumn.width
            text: infoTitleSecondaryNavigation.subtitle
            aStyle: Orvane.Style.ds4.text.body.LRegular
            color: {
                const colours = {
                    [Orvane.Style.ds4.status.DEFAULT]: Orvane.Style.ds4.figure.base,
                    [Orvane.Style.ds4.status.POSITIVE]: Orvane.Style.ds4.figure.positiveContrast,
                    [Orvane.Style.ds4.status.WARNING]: Orvane.Style.ds4.figure.warningContrast,
                    [Orvane.Style.ds4.status.ATTENTION]: Orvane.Style.ds4.figure.attention,
                    [Orvane.Style.ds4.status.HAZARD]: Orvane.Style.ds4.figure.hazard,
                    [Orvane.Style.ds4.status.NOT_IMPORTANT]: Orvane.Style.ds4.figure.nonessential
                };
                return colours[infoTitleSecondaryNavigation.status] ?? Orvane.Style.ds4.figure.base;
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
        source: Orvane.Style.icons.ChevronRight.S
        iconSize: Orvane.Style.ds4.iconSize.S
        color: Orvane.Style.ds4.figure.nonessential
        isEnabled: infoTitleSecondaryNavigation.isEnabled
        accessiblePrefix: infoTitleSecondaryNavigation.accessiblePrefix + "_action_arrow"
    }
}
