// A settings entry that leads to another page: an optional icon, a small caption over a value
// coloured by status, and a chevron. A click anywhere on it is the base's `clicked`.
import QtQuick
import Orvane as Orvane
import Orvane.Components as OrvaneComponents

OrvaneComponents.OrvaneComponent {
    id: settingsTitleSecondaryNavigation

    property string icon: ""
    property string subtitle: ""
    property string title: ""

    __version__: 4.12
    width: parent ? parent.width : 0
    height: textColumn.height + 24

    Orvane.Icon {
        id: leadingIcon

        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        height: visible ? iconSize.height : 0
        source: settingsTitleSecondaryNavigation.icon
        iconSize: Orvane.Style.ds4.iconSize.M
        color: Orvane.Style.ds4.figure.base
        visible: settingsTitleSecondaryNavigation.icon !== ""
        isEnabled: settingsTitleSecondaryNavigation.isEnabled
        accessiblePrefix: settingsTitleSecondaryNavigation.accessiblePrefix + "_title_secondary_navigation"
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
            text: settingsTitleSecondaryNavigation.title
            color: Orvane.Style.ds4.figure.secondary
            visible: text !== ""
            isEnabled: settingsTitleSecondaryNavigation.isEnabled
            accessiblePrefix: settingsTitleSecondaryNavigation.accessiblePrefix + "_title_secondary_navigation_title"
        }

        Orvane.Text {
            width: textColumn.width
            text: settingsTitleSecondaryNavigation.subtitle
            aStyle: Orvane.Style.ds4.text.body.LRegular
            color: {
                const colours = {
                    [Orvane.Style.ds4.status.DEFAULT]: Orvane.Style.ds4.figure.base,
                    [Orvane.Style.ds4.status.SECONDARY]: Orvane.Style.ds4.figure.nonessential,
                    [Orvane.Style.ds4.status.WARNING]: Orvane.Style.ds4.figure.warningContrast,
                    [Orvane.Style.ds4.status.ATTENTION]: Orvane.Style.ds4.figure.attention,
                    [Orvane.Style.ds4.status.HAZARD]: Orvane.Style.ds4.figure.hazard,
                    [Orvane.Style.ds4.status.POSITIVE]: Orvane.Style.ds4.figure.positiveContrast
                };
                return colours[settingsTitleSecondaryNavigation.status] ?? Orvane.Style.ds4.figure.base;
            }
            visible: text !== ""
            isEnabled: settingsTitleSecondaryNavigation.isEnabled
            accessiblePrefix: settingsTitleSecondaryNavigation.accessiblePrefix + "_title_secondary_navigation_subtitle"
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
        isEnabled: settingsTitleSecondaryNavigation.isEnabled
        accessiblePrefix: settingsTitleSecondaryNavigation.accessiblePrefix + "_title_secondary_navigation_action_arrow"
    }
}
