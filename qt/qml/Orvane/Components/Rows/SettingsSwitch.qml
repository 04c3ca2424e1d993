// A settings row with a title, an optional subtitle and an on/off switch at the right. The row
// holds the state in `isChecked`; a click on the switch calls `onSwitchCallback`, which by
// default flips it. The row itself takes no click.
import QtQuick
import Orvane as Orvane
import Orvane.Controls as OrvaneControls
import Orvane.Components as OrvaneComponents

OrvaneComponents.OrvaneComponent {
    id: settingsSwitch

    // Removes a binding that the user gave `isChecked`, keeping its first value.
    property bool dropBinding: false
    property bool isChecked: false
    // An assignment, so the first click also ends a binding that the user gave `isChecked`.
    property var onSwitchCallback: function () {
        settingsSwitch.isChecked = !settingsSwitch.isChecked;
    }
    property string subtitle: ""
    property var switchStatus: Orvane.Style.ds4.status.DEFAULT
    property string title: ""

    __version__: 4.8
    interactive: false
    width: parent ? parent.width : 0
    height: content.height + (subtitle !== "" ? 24 : 30)

    Column {
        id: content

        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: switchIconControl.left
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter

        Orvane.Text {
            id: titleSettingsSwitch

            width: content.width
            text: settingsSwitch.title
            aStyle: Orvane.Style.ds4.text.body.LRegular
            isEnabled: settingsSwitch.isEnabled
            accessiblePrefix: settingsSwitch.accessiblePrefix + "_settings_switch_title"
        }

        Orvane.Text {
            id: subtitleSettingsSwitch

            width: content.width
            text: settingsSwitch.subtitle
            visible: text !== ""
            color: Orvane.Style.ds4.figure.secondary
            isEnabled: settingsSwitch.isEnabled
            accessiblePrefix: settingsSwitch.accessiblePrefix + "_settings_switch_subtitle"
        }
    }

    OrvaneControls.Switch {
        id: switchIconControl

        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        checked: settingsSwitch.isChecked
        isEnabled: settingsSwitch.isEnabled
        status: settingsSwitch.switchStatus
        accessiblePrefix: settingsSwitch.accessiblePrefix + "_settings_toggle"
        onToggled: settingsSwitch.onSwitchCallback()
    }

    Component.onCompleted: {
        if (dropBinding)
            isChecked = isChecked;
    }
}
