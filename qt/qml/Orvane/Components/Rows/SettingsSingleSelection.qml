// An option of a single choice: an optional leading icon coloured by status, a title over a
// secondary subtitle, and a check mark while selected. The row never selects itself; its user
// answers `clicked`.
import QtQuick
import Orvane as Orvane
import Orvane.Components as OrvaneComponents

OrvaneComponents.OrvaneComponent {
    id: settingsSingleSelection

    property url icon
    // Declared again over the base's: the selection shows as the check mark only, never as the
    // base's selection background.
    property bool isSelected: false
    readonly property var statusMapper: {
        const colours = {
            [Orvane.Style.ds4.status.DEFAULT]: Orvane.Style.ds4.figure.base,
            [Orvane.Style.ds4.status.POSITIVE]: Orvane.Style.ds4.figure.positiveContrast,
            [Orvane.Style.ds4.status.WARNING]: Orvane.Style.ds4.figure.warningContrast,
            [Orvane.Style.ds4.status.ATTENTION]: Orvane.Style.ds4.figure.attention
        };
        return colours[status] ?? Orvane.Style.ds4.figure.base;
    }
    property string subtitle: ""
    property string title: ""

    __version__: 4.17
    width: parent ? parent.width : 0
    height: content.height + 24

    Orvane.Icon {
        id: icon

        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        source: settingsSingleSelection.icon
        visible: settingsSingleSelection.icon.toString() !== ""
        iconSize: Orvane.Style.ds4.iconSize.M
        color: settingsSingleSelection.statusMapper
        isEnabled: settingsSingleSelection.isEnabled
        accessiblePrefix: settingsSingleSelection.accessiblePrefix + "_settings_single_selection_icon"
    }

    // Ends before the check mark's place also while the mark is hidden.
    Column {
        id: content

        anchors.left: icon.visible ? icon.right : parent.left
        anchors.leftMargin: 16
        anchors.right: checkMark.left
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter

        Orvane.Text {
            width: content.width
            text: settingsSingleSelection.title
            visible: text !== ""
            aStyle: Orvane.Style.ds4.text.body.LRegular
            isEnabled: settingsSingleSelection.isEnabled
            accessiblePrefix: settingsSingleSelection.accessiblePrefix + "_settings_single_selection_title"
        }

        Orvane.Text {
            width: content.width
            text: settingsSingleSelection.subtitle
            visible: text !== ""
            color: Orvane.Style.ds4.figure.secondary
            isEnabled: settingsSingleSelection.isEnabled
            accessiblePrefix: settingsSingleSelection.accessiblePrefix + "_settings_single_selection_subtitle"
        }
    }

    Orvane.Icon {
        id: checkMark

        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        source: Orvane.Style.icons.Check.M
        iconSize: Orvane.Style.ds4.iconSize.M
        color: Orvane.Style.ds4.figure.interactive
        visible: settingsSingleSelection.isSelected
        isEnabled: settingsSingleSelection.isEnabled
        accessiblePrefix: settingsSingleSelection.accessiblePrefix + "_settings_single_selection_checkbox"
    }
}
