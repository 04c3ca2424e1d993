// A settings row that shows a small title over the current value of a setting, with a picker icon;
// a click drops the list of possible values under the row, and a choice goes to
// `selectCallback`. The combo box takes no input of its own: the row's click area opens and closes
// its list.
import QtQuick
import QtQuick.Controls
import Orvane as Orvane
import Orvane.Components as OrvaneComponents
import Orvane.Components.Rows as OrvaneRows

OrvaneComponents.OrvaneComponent {
    id: settingsTitleSecondaryPicker

    property string commentText: ""
    property int currentIndex: 0
    // Shown as the value, unchanged, while nothing is chosen (currentIndex -1).
    property var initialDelegate
    property var model: []
    property var selectCallback: function (index) {
        settingsTitleSecondaryPicker.currentIndex = index;
    }
    property string title: ""
    // A null model is an empty one.
    property var value: model?.[currentIndex]
    property var valueModifierCallback: function (entry) {
        return entry;
    }

    // The text of the current value; an index beyond the model shows none.
    function currentValueText() {
        if (!model || model.length === 0 || currentIndex === -1) {
            if (initialDelegate && currentIndex === -1)
                return initialDelegate.value ?? "";
            return "";
        }
        const entry = model[currentIndex];
        return entry === undefined ? "" : valueModifierCallback(entry);
    }

    function togglePopup() {
        if (comboBox.popup.opened)
            comboBox.popup.close();
        else
            comboBox.popup.open();
    }

    __version__: 4.8
    width: parent ? parent.width : 0
    height: Math.max(textColumn.height + 24, 54)

    onClicked: {
        forceActiveFocus();
        togglePopup();
    }

    ComboBox {
        id: comboBox

        anchors.fill: parent
        // Presses fall through to the row's click area.
        enabled: false
        model: settingsTitleSecondaryPicker.model
        indicator: Item {}
        background: Rectangle {
            color: Orvane.Style.ds4.figure.transparent
        }
        objectName: settingsTitleSecondaryPicker.accessiblePrefix + "_settings_title_secondary_picker_combobox"

        Accessible.role: Accessible.ComboBox
        Accessible.onPressAction: {
            if (!settingsTitleSecondaryPicker.isEnabled)
                return;
            if (popup.visible)
                popup.close();
            else
                popup.open();
        }

        onActivated: index => settingsTitleSecondaryPicker.selectCallback(index)

        contentItem: Item {
            Column {
                id: textColumn

                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.right: pickerIcon.left
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                opacity: settingsTitleSecondaryPicker.isEnabled ? 1 : Orvane.Style.disabledOpacity

                Orvane.Text {
                    width: textColumn.width
                    text: settingsTitleSecondaryPicker.title
                    color: Orvane.Style.ds4.figure.secondary
                    hasElide: true
                    accessiblePrefix: settingsTitleSecondaryPicker.accessiblePrefix + "_settings_title_secondary_picker_title"
                }

                Orvane.Text {
                    width: textColumn.width
                    text: settingsTitleSecondaryPicker.currentValueText()
                    aStyle: Orvane.Style.ds4.text.body.LRegular
                    hasElide: true
                    visible: text !== ""
                    accessiblePrefix: settingsTitleSecondaryPicker.accessiblePrefix + "_settings_title_secondary_picker_current_value"
                }
            }

            Orvane.Icon {
                id: pickerIcon

                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                source: Orvane.Style.icons.Picker.S
                iconSize: Orvane.Style.ds4.iconSize.S
                color: Orvane.Style.ds4.figure.nonessential
                accessiblePrefix: settingsTitleSecondaryPicker.accessiblePrefix + "_settings_title_secondary_picker"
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

                text: settingsTitleSecondaryPicker.valueModifierCallback(option.modelData)
                isSelected: option.index === settingsTitleSecondaryPicker.currentIndex
                accessiblePrefix: settingsTitleSecondaryPicker.accessiblePrefix + "_settings_title_secondary_picker_option_" + option.index
                onClicked: option.clicked()
            }
        }
        // qmllint enable unqualified

        popup: OrvaneRows.PickerPopup {
            comboBox: comboBox
            accessiblePrefix: settingsTitleSecondaryPicker.accessiblePrefix
            listAccessibleName: settingsTitleSecondaryPicker.accessiblePrefix + "_settings_picker_popup_area"

            Item {
                width: parent.width
                height: comment.height + 16
                visible: settingsTitleSecondaryPicker.commentText !== ""

                OrvaneRows.Comment {
                    id: comment

                    x: 16
                    width: parent.width - 32
                    anchors.verticalCenter: parent.verticalCenter
                    text: settingsTitleSecondaryPicker.commentText
                    accessiblePrefix: settingsTitleSecondaryPicker.accessiblePrefix + "_settings_title_secondary_picker"
                }
            }
        }
    }
}
