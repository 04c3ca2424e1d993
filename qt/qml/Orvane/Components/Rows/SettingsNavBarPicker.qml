// A picker for the top of a page or sheet: a 48-pixel band holding one rounded field that reads
// the title followed by the current value, with a chevron. A click drops the list of options under
// the field; a choice goes to `selectCallback` and closes the list. While the list opens, the
// chevron turns up and the field darkens; closing reverses both.
import QtQuick
import QtQuick.Controls
import Orvane as Orvane
import Orvane.Components.Rows as OrvaneRows
import Orvane.Controls as OrvaneControls

Rectangle {
    id: settingsNavBarPicker

    property string accessiblePrefix: "navbar_picker"
    property int currentIndex: 0
    property bool isEnabled: true
    property var model: []
    property var selectCallback: function (index) {
        settingsNavBarPicker.currentIndex = index;
    }
    property string title: ""
    property var valueModifierCallback: function (entry) {
        return entry;
    }

    function closePicker() {
        comboBox.popup.close();
    }

    width: parent ? parent.width : 0
    height: 48
    color: Orvane.Style.ds4.bg.high
    objectName: accessiblePrefix

    Accessible.role: Accessible.Grouping

    Rectangle {
        id: inputField

        // A null model is an empty one.
        readonly property var value: settingsNavBarPicker.model?.[settingsNavBarPicker.currentIndex]

        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 32
        height: 40
        radius: 8
        color: settingsNavBarPicker.color

        // The field is the row's button: a click, Enter or Space opens the list, or closes it
        // once opened; a click during either transition opens it.
        OrvaneControls.ButtonBase {
            id: fieldButton

            anchors.fill: parent
            isEnabled: settingsNavBarPicker.isEnabled
            accessibleName: settingsNavBarPicker.title + (inputField.value ?? "")
            focusRadius: inputField.radius
            onClicked: {
                if (comboBox.popup.opened)
                    comboBox.popup.close();
                else
                    comboBox.popup.open();
            }

            OrvaneControls.ButtonArea {
                control: fieldButton
            }
        }

        ComboBox {
            id: comboBox

            property string accessiblePrefix: settingsNavBarPicker.accessiblePrefix + "_combo_box"

            anchors.fill: parent
            // Presses fall through to the field's click area.
            enabled: false
            model: settingsNavBarPicker.model
            indicator: Item {}
            background: Rectangle {
                color: Orvane.Style.ds4.figure.transparent
                radius: 8
            }
            objectName: accessiblePrefix

            Accessible.role: Accessible.Grouping

            contentItem: Rectangle {
                id: content

                radius: 8
                color: Orvane.Style.ds4.bg.highest

                Orvane.Text {
                    anchors.left: parent.left
                    anchors.leftMargin: 12
                    anchors.right: chevron.left
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: settingsNavBarPicker.title + (inputField.value ?? "")
                    aStyle: Orvane.Style.ds4.text.body.SBold
                    color: Orvane.Style.ds4.figure.secondary
                    hasElide: true
                    isEnabled: settingsNavBarPicker.isEnabled
                    accessiblePrefix: comboBox.accessiblePrefix
                }

                Orvane.Icon {
                    id: chevron

                    anchors.right: parent.right
                    anchors.rightMargin: 13
                    anchors.verticalCenter: parent.verticalCenter
                    source: Orvane.Style.icons.ChevronDown.S
                    iconSize: Orvane.Style.ds4.iconSize.S
                    color: Orvane.Style.ds4.figure.secondary
                    isEnabled: settingsNavBarPicker.isEnabled
                    accessiblePrefix: comboBox.accessiblePrefix
                }
            }

            // The lint of Qt 6.4 takes this document's ids in a delegate for unqualified names.
            // qmllint disable unqualified
            delegate: ItemDelegate {
                id: option

                required property var modelData
                required property int index

                width: comboBox.width
                height: optionRow.height
                contentItem: Item {}

                OrvaneRows.SettingsSingleSelectionSmall {
                    id: optionRow

                    text: settingsNavBarPicker.valueModifierCallback(option.modelData)
                    isSelected: option.index === settingsNavBarPicker.currentIndex
                    accessiblePrefix: settingsNavBarPicker.accessiblePrefix + text
                    onClicked: {
                        settingsNavBarPicker.selectCallback(option.index);
                        comboBox.popup.close();
                    }
                }
            }
            // qmllint enable unqualified

            popup: OrvaneRows.PickerPopup {
                comboBox: comboBox

                enter: Transition {
                    ParallelAnimation {
                        NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: Orvane.Style.animationDurations.sheetAction }
                        NumberAnimation {
                            target: chevron
                            property: "rotation"
                            to: 180
                            duration: Orvane.Style.animationDurations.sheetAction
                            // The lint of Qt 6.4 knows no Easing (QtQml).
                            easing.type: Easing.InOutQuad // qmllint disable unqualified
                        }
                        ColorAnimation { target: content; property: "color"; to: Orvane.Style.ds4.bg.base; duration: Orvane.Style.animationDurations.sheetAction }
                    }
                }

                exit: Transition {
                    ParallelAnimation {
                        NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: Orvane.Style.animationDurations.sheetAction }
                        NumberAnimation {
                            target: chevron
                            property: "rotation"
                            to: 0
                            duration: Orvane.Style.animationDurations.sheetAction
                            // The lint of Qt 6.4 knows no Easing (QtQml).
                            easing.type: Easing.InOutQuad // qmllint disable unqualified
                        }
                        ColorAnimation { target: content; property: "color"; to: Orvane.Style.ds4.bg.highest; duration: Orvane.Style.animationDurations.sheetAction }
                    }
                }
            }
        }
    }
}
