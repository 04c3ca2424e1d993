// A settings entry that leads somewhere: an optional large icon, a title and an optional
// subtitle coloured by status, and a chevron. A click anywhere on it is the base's `clicked`.
// It is a link for the keyboard and assistive technology: a Tab stop while it can be clicked, named
// by its title, on which Return, Enter or Space do what a click does.
import QtQuick
import Orvane as Orvane
import Orvane.Components as OrvaneComponents

OrvaneComponents.OrvaneComponent {
    id: settingsTitlePrimaryNavigation

    property string icon: ""
    property string subtitle: ""
    property string title: ""

    function isActivationKey(event) {
        const activates = event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space;
        return activates && (event.modifiers & ~Qt.KeypadModifier) === Qt.NoModifier;
    }

    __version__: 4.19
    width: parent ? parent.width : 0
    height: Math.max(textColumn.height + 24, leadingIcon.height + 24)
    activeFocusOnTab: interactive && isEnabled && visible

    Accessible.role: Accessible.Link
    Accessible.name: title
    Accessible.description: subtitle
    Accessible.focusable: activeFocusOnTab
    // Space on the row is the row's, not the window's shortcut (play or pause).
    Keys.onShortcutOverride: event => event.accepted = isActivationKey(event)
    Keys.onPressed: event => {
        if (!isActivationKey(event))
            return;
        event.accepted = true;
        if (!event.isAutoRepeat && isEnabled)
            clicked();
    }

    Orvane.Icon {
        id: leadingIcon

        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.top: parent.top
        anchors.topMargin: 12
        height: visible ? iconSize.height : 0
        source: settingsTitlePrimaryNavigation.icon
        iconSize: Orvane.Style.ds4.iconSize.L
        color: Orvane.Style.ds4.figure.interactive
        visible: settingsTitlePrimaryNavigation.icon !== ""
        isEnabled: settingsTitlePrimaryNavigation.isEnabled
        accessiblePrefix: settingsTitlePrimaryNavigation.accessiblePrefix + "_primary_navigation"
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
            text: settingsTitlePrimaryNavigation.title
            aStyle: Orvane.Style.ds4.text.body.LRegular
            visible: text !== ""
            isEnabled: settingsTitlePrimaryNavigation.isEnabled
            accessiblePrefix: settingsTitlePrimaryNavigation.accessiblePrefix + "_primary_navigation_title"

            // The link carries it as its name.
            Accessible.ignored: true
        }

        Orvane.Text {
            width: textColumn.width
            text: settingsTitlePrimaryNavigation.subtitle
            color: {
                const colours = {
                    [Orvane.Style.ds4.status.DEFAULT]: Orvane.Style.ds4.figure.secondary,
                    [Orvane.Style.ds4.status.POSITIVE]: Orvane.Style.ds4.figure.positiveContrast,
                    [Orvane.Style.ds4.status.WARNING]: Orvane.Style.ds4.figure.warningContrast,
                    [Orvane.Style.ds4.status.ATTENTION]: Orvane.Style.ds4.figure.attention
                };
                return colours[settingsTitlePrimaryNavigation.status] ?? Orvane.Style.ds4.figure.secondary;
            }
            visible: text !== ""
            isEnabled: settingsTitlePrimaryNavigation.isEnabled
            accessiblePrefix: settingsTitlePrimaryNavigation.accessiblePrefix + "_primary_navigation_subtitle"

            // The link carries it as its description.
            Accessible.ignored: true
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
        isEnabled: settingsTitlePrimaryNavigation.isEnabled
        accessiblePrefix: settingsTitlePrimaryNavigation.accessiblePrefix + "_action_arrow"
    }

    Orvane.FocusRing {
        isInside: true
        visible: settingsTitlePrimaryNavigation.activeFocus
    }
}
