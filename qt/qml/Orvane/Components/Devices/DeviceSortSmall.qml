// One device of a reorderable list: a remove button, the device's icon, its name and subtitle,
// and a drag handle. The body is disabled so that presses reach the list beneath; a press on the
// handle raises `isDragging` first, which the list reads to start a drag and lowers at its end.
import QtQuick
import QtQuick.Layouts
import Orvane as Orvane
import Orvane.Controls as OrvaneControls
import Orvane.Components as OrvaneComponents

OrvaneComponents.OrvaneComponent {
    id: deviceSortSmall

    property url icon
    property bool isDeviceIcon: true
    // Raised by a press on the drag handle; only the host lowers it.
    property bool isDragging: false
    property bool isRemoveButton: true
    property string subtitle: ""
    property string title: ""

    signal remove

    __version__: 4.18
    width: 452
    height: 68
    isEnabled: false
    isSelected: isDragging

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 12
        anchors.bottomMargin: 12
        spacing: 16

        OrvaneControls.ButtonIcon {
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            source: Orvane.Style.icons.Minus.M
            color: Orvane.Style.colors.attention
            visible: deviceSortSmall.isRemoveButton
            accessiblePrefix: deviceSortSmall.accessiblePrefix + "_remove_button_icon"
            onClicked: deviceSortSmall.remove()
        }

        Orvane.Icon {
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            iconSize: Orvane.Style.ds4.iconSize.M
            source: deviceSortSmall.icon
            visible: deviceSortSmall.isDeviceIcon
            accessiblePrefix: deviceSortSmall.accessiblePrefix + "_device_icon"
        }

        Column {
            Layout.fillWidth: true

            Orvane.Text {
                width: parent.width
                text: deviceSortSmall.title
                hasElide: true
                accessiblePrefix: deviceSortSmall.accessiblePrefix + "_title"
            }

            Orvane.Text {
                width: parent.width
                text: deviceSortSmall.subtitle
                visible: text !== ""
                color: Orvane.Style.colors.secondary
                maximumLineCount: 2
                accessiblePrefix: deviceSortSmall.accessiblePrefix + "_subtitle"
            }
        }

        // Reports the press and passes it on, so that the list beneath starts the drag.
        OrvaneControls.ButtonIcon {
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            source: Orvane.Style.icons.Burger.M
            color: Orvane.Style.ds3.figure.nonessential
            hasEvents: true
            accessiblePrefix: deviceSortSmall.accessiblePrefix + "_burger_button_icon"
            onPressed: deviceSortSmall.isDragging = true
        }
    }
}
