// A text input with a drop-down list of the values it allows. Typing highlights the first value
// that begins with the text and scrolls it into view; picking a value commits it. When the field
// loses the focus only a text equal to a value stays: anything else gives way to the value last
// committed, or to an empty field. The rules are functions that a host may replace.
//
// Three indices make the state: `currentIndex` (the committed value), the combo box's own current
// index (the value checked in the list; the rules keep it equal to `currentIndex`) and
// `customHighlightedIndex` (the value drawn highlighted).
import QtQuick
import QtQuick.Controls
import QtQuick.Effects
import Orvane as Orvane
import Orvane.Components.Rows as OrvaneRows
import Orvane.Controls as OrvaneControls
import Orvane.internal as OrvaneInternal

OrvaneControls.OrvaneControl {
    id: inputPicker

    property int currentIndex: -1
    property int customHighlightedIndex: comboBox.highlightedIndex
    readonly property real delegateHeight: 40
    property alias input: input
    property alias inputPickerComboBox: comboBox
    property var model: []
    property string notIncludedErrorText: ""
    property var onInputActiveFocusChanged: function () {
        input.errorText = "";
        if (input.atomInput.activeFocus) {
            pickerPopup.open();
            return;
        }
        const text = input.atomInput.text;
        const match = bestMatch(text);
        if (match !== -1 && text === comboBox.textAt(match)) {
            customHighlightedIndex = match;
            comboBox.currentIndex = match;
            return;
        }
        showCommitted();
    }
    property var onInputTextChanged: function () {
        const match = bestMatch(input.atomInput.text);
        if (match === -1)
            input.errorText = notIncludedErrorText;
        scrollToIndex(match);
    }
    property var onPickerActivated: function () {
        if (customHighlightedIndex !== -1) {
            comboBox.currentIndex = customHighlightedIndex;
            input.atomInput.text = comboBox.textAt(customHighlightedIndex);
            return;
        }
        showCommitted();
    }
    property alias popup: pickerPopup
    property int sheetActionWidth: Math.trunc(Math.max(width, 200))
    property string suffix: ""
    property string text: ""
    property string title: ""

    // The first value that begins with `text`, letter case ignored; -1 for none.
    function bestMatch(text) {
        return comboBox.find(text, Qt.MatchStartsWith);
    }

    function scrollToIndex(bestMatch) {
        customHighlightedIndex = bestMatch;
        const scrollBar = valueList.ScrollBar.vertical;
        scrollBar.scrollAnimation.stop();
        scrollBar.scrollTo(delegateHeight * bestMatch);
    }

    // Hands the model to the combo box, which resets its index to the new first value; the index
    // rule does not take that reset for a choice.
    function loadModel() {
        comboBox.replacingModel = true;
        comboBox.model = model;
        comboBox.replacingModel = false;
    }

    // Writes the committed value into the field, or empties it when nothing is committed.
    function showCommitted() {
        input.atomInput.text = comboBox.currentIndex === -1 ? "" : comboBox.textAt(comboBox.currentIndex);
    }

    __version__: 4.16
    width: parent ? parent.width : 0
    height: comboBox.height
    objectName: accessiblePrefix + "_input_picker_area"

    Accessible.role: Accessible.EditableText
    Accessible.checkable: visible && isEnabled
    Accessible.onPressAction: {
        if (Accessible.checkable)
            inputPicker.onPickerActivated();
    }

    // The field's value is looked up among the new values; nothing committed stays nothing
    // committed. A null model is an empty one.
    onModelChanged: {
        const committed = comboBox.currentIndex;
        const text = input.atomInput.text;
        loadModel();
        if (committed === -1) {
            // The combo box's reset moved its index off -1. Bound to `currentIndex` again, it is
            // -1 once more and follows a host that commits a value later.
            if (currentIndex === -1)
                comboBox.currentIndex = Qt.binding(() => inputPicker.currentIndex);
            else
                comboBox.currentIndex = -1;
            return;
        }
        const entries = model ? Array.from(model) : [];
        const found = entries.indexOf(text);
        if (found !== -1) {
            input.atomInput.text = comboBox.textAt(found);
            // The combo box may already stand at `found` after its reset.
            currentIndex = found;
            customHighlightedIndex = found;
            comboBox.currentIndex = found;
            return;
        }
        // A model without values leaves nothing to commit.
        const first = entries.length > 0 ? 0 : -1;
        currentIndex = first;
        customHighlightedIndex = first;
        comboBox.currentIndex = first;
        input.atomInput.text = comboBox.textAt(first);
    }

    ComboBox {
        id: comboBox

        property bool replacingModel: false

        width: inputPicker.width
        height: input.height
        editable: true
        indicator: Item {}

        // The index rule: a change that disagrees with the highlight is undone; any other
        // commits the value.
        onCurrentIndexChanged: {
            if (currentIndex === -1 || replacingModel)
                return;
            const highlighted = inputPicker.customHighlightedIndex;
            if (highlighted !== -1 && highlighted !== currentIndex) {
                inputPicker.customHighlightedIndex = inputPicker.currentIndex;
                currentIndex = inputPicker.currentIndex;
                input.atomInput.text = textAt(inputPicker.currentIndex);
                return;
            }
            inputPicker.currentIndex = currentIndex;
            inputPicker.customHighlightedIndex = currentIndex;
            input.atomInput.text = textAt(currentIndex);
        }
        onActivated: inputPicker.onPickerActivated()

        contentItem: OrvaneControls.InputSingleLine {
            id: input

            accessiblePrefix: inputPicker.accessiblePrefix + "_picker"
            color: atomInput.activeFocus || pickerPopup.visible ? Orvane.Style.ds4.bg.high : Orvane.Style.ds4.bg.highest
            isEnabled: inputPicker.isEnabled
            labelText: inputPicker.title
            atomInput.text: inputPicker.text

            // After the input's own handlers of the same signals.
            Connections {
                target: input.atomInput

                function onActiveFocusChanged() {
                    inputPicker.onInputActiveFocusChanged();
                }

                function onTextEdited() {
                    inputPicker.onInputTextChanged();
                }
            }
        }

        // The lint of Qt 6.4 takes this document's ids in a delegate for unqualified names.
        // qmllint disable unqualified
        delegate: ItemDelegate {
            id: option

            required property int index
            required property var modelData
            readonly property color plateColor: index === inputPicker.customHighlightedIndex ? Orvane.Style.ds4.bg.high : Orvane.Style.ds4.bg.highest

            width: inputPicker.sheetActionWidth
            height: inputPicker.delegateHeight

            contentItem: OrvaneRows.SettingsSingleSelectionSmall {
                accessiblePrefix: inputPicker.accessiblePrefix + "_option_" + option.index
                backgroundColor: option.plateColor
                interactive: false
                isSelected: option.index === comboBox.currentIndex
                text: inputPicker.suffix !== "" ? option.modelData + inputPicker.suffix : option.modelData
            }

            background: Rectangle {
                color: option.plateColor
                objectName: inputPicker.accessiblePrefix + "_delegate_" + option.index

                Accessible.role: Accessible.Section
            }

            // Hover only: the click goes to the delegate.
            Orvane.MouseArea {
                acceptedButtons: Qt.NoButton
                onEntered: inputPicker.customHighlightedIndex = option.index
            }
        }
        // qmllint enable unqualified

        popup: Popup {
            id: pickerPopup

            y: inputPicker.height + 1
            width: inputPicker.sheetActionWidth
            height: visible ? Math.min(valueList.implicitHeight, 7.5 * inputPicker.delegateHeight) : 0
            padding: 0

            // Every closing ends the editing, so the focus rule runs.
            onAboutToHide: input.forceActiveFocus()

            background: OrvaneInternal.PopupPlate {
                color: Orvane.Style.ds4.bg.high
            }

            contentItem: ListView {
                id: valueList

                width: inputPicker.sheetActionWidth
                implicitHeight: contentHeight
                spacing: 1
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                // The values are made while the list is shown and dropped when it hides.
                model: pickerPopup.visible ? comboBox.delegateModel : null
                currentIndex: inputPicker.customHighlightedIndex
                layer.enabled: true
                // The lint of Qt 6.4 takes this document's ids in a component for unqualified.
                // qmllint disable unqualified
                layer.effect: MultiEffect {
                    maskEnabled: true
                    maskSource: listMask
                }
                // qmllint enable unqualified
                objectName: inputPicker.accessiblePrefix + "_input_picker_popup_area"

                Accessible.role: Accessible.Section

                // Shown with the best match of the field's text at the top.
                onModelChanged: {
                    if (model)
                        positionViewAtIndex(Math.max(inputPicker.bestMatch(input.atomInput.text), 0), ListView.Beginning);
                }

                ScrollBar.vertical: Orvane.ScrollBar {
                    hasPadding: true
                    visible: true
                }

                Rectangle {
                    id: listMask

                    parent: valueList
                    width: valueList.width
                    height: valueList.height
                    radius: Orvane.Style.rounding
                    visible: false
                    layer.enabled: true
                }
            }
        }
    }

    // The combo box's index follows `currentIndex` until a rule sets it.
    Component.onCompleted: {
        loadModel();
        comboBox.currentIndex = Qt.binding(() => inputPicker.currentIndex);
    }
}
