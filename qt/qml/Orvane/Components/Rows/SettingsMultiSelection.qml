// An option of a multiple choice: an optional leading icon, a title over a secondary subtitle,
// and a checkbox at the right, filled while `isChecked`. A click on the checkbox or the row emits
// `clicked`; the row's user changes `isChecked`.
import QtQuick
import Orvane as Orvane
import Orvane.Controls as OrvaneControls
import Orvane.Components as OrvaneComponents

OrvaneComponents.OrvaneComponent {
    id: settingsMultiSelection

    property url icon
    property bool isChecked: false
    property string subtitle: ""
    property string title: ""

    __version__: 4.21
    width: parent ? parent.width : 0
    height: Math.max(30, content.height) + 24

    Orvane.Icon {
        id: icon

        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        source: settingsMultiSelection.icon
        visible: settingsMultiSelection.icon.toString() !== ""
        iconSize: Orvane.Style.ds4.iconSize.M
        color: Orvane.Style.ds4.figure.base
        isEnabled: settingsMultiSelection.isEnabled
        accessiblePrefix: settingsMultiSelection.accessiblePrefix + "_settings_multi_selection"
    }

    Column {
        id: content

        anchors.left: icon.visible ? icon.right : parent.left
        anchors.leftMargin: 16
        anchors.right: checkbox.left
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter

        Orvane.Text {
            width: content.width
            text: settingsMultiSelection.title
            visible: text !== ""
            aStyle: Orvane.Style.ds4.text.body.LRegular
            isEnabled: settingsMultiSelection.isEnabled
            accessiblePrefix: settingsMultiSelection.accessiblePrefix + "_settings_multi_selection_title"
        }

        Orvane.Text {
            width: content.width
            text: settingsMultiSelection.subtitle
            visible: text !== ""
            color: Orvane.Style.ds4.figure.secondary
            isEnabled: settingsMultiSelection.isEnabled
            accessiblePrefix: settingsMultiSelection.accessiblePrefix + "_settings_multi_selection_subtitle"
        }
    }

    // The row picks the picture itself: the button's own check-box mode stays off.
    OrvaneControls.ButtonIcon {
        id: checkbox

        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        source: settingsMultiSelection.isChecked ? Orvane.Style.icons.Checkbox.M : Orvane.Style.icons.Square.M
        color: settingsMultiSelection.isChecked ? Orvane.Style.ds4.figure.interactive : Orvane.Style.ds4.figure.nonessential
        isEnabled: Orvane.Style.ds4.stateBehavior.checkIsEnabled(settingsMultiSelection.isEnabled, stateBehavior)
        accessiblePrefix: settingsMultiSelection.accessiblePrefix + "_settings_multi_selection_checkbox"
        onClicked: settingsMultiSelection.clicked()
    }
}
