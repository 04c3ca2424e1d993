import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Controls as OrvaneControls
import ZelvarTest

TestHost {
    id: window

    readonly property var cities: ["Berlin", "Bern", "Bonn"]

    Item {
        id: host
        x: 20
        y: 20
        width: 300
        height: 100
    }

    Item {
        id: elsewhere
        y: 550
        width: 10
        height: 10
    }

    Component {
        id: pickerComponent
        OrvaneControls.InputPicker {
            accessiblePrefix: "city"
            title: "City"
            model: window.cities
        }
    }

    Component {
        id: doubleComponent
        OrvaneControls.InputPickerDouble { accessiblePrefix: "range" }
    }

    TestCase {
        name: "InputPicker"
        when: windowShown

        // The pointer rests away from the lists: a value that comes to lie under it is hovered.
        function init() {
            elsewhere.forceActiveFocus();
            mouseMove(window, 790, 590);
        }

        function makePicker(properties) {
            return createTemporaryObject(pickerComponent, host, properties || {});
        }

        function field(picker) {
            return picker.input.atomInput;
        }

        function type(picker, text) {
            mouseClick(field(picker));
            verify(field(picker).activeFocus);
            for (const character of text)
                keyClick(character);
        }

        // Closes the list without a choice, which ends the editing.
        function leave(picker) {
            keyClick(Qt.Key_Escape);
            tryCompare(picker.popup, "visible", false);
            verify(!field(picker).activeFocus);
        }

        function commit(picker, index) {
            picker.currentIndex = index;
            compare(field(picker).text, picker.model[index]);
        }

        function option(picker, index, suffix) {
            let found = null;
            const name = "city_option_" + index + (suffix || "_area");
            tryVerify(() => (found = window.findNamed(picker.popup.contentItem, name)) !== null, 1000, name);
            return found;
        }

        function test_typing_highlights_the_best_match_data() {
            return [
                { tag: "be finds Berlin, case ignored", typed: "be", highlighted: 0, error: "" },
                { tag: "bo finds Bonn", typed: "bo", highlighted: 2, error: "" },
                { tag: "x finds nothing", typed: "x", highlighted: -1, error: "Not a city" }
            ];
        }

        function test_typing_highlights_the_best_match(data) {
            const picker = makePicker({ notIncludedErrorText: "Not a city" });
            type(picker, data.typed);
            verify(picker.popup.visible, "the list opens with the focus");
            compare(picker.customHighlightedIndex, data.highlighted);
            compare(picker.input.errorText, data.error);
            compare(picker.currentIndex, -1, "typing commits nothing");
            if (data.highlighted >= 0)
                compare(option(picker, data.highlighted).color, Qt.color(Orvane.Style.ds4.bg.high));
            leave(picker);
            compare(picker.input.errorText, "");
        }

        function test_leaving_the_field_data() {
            return [
                { tag: "an exact value commits it", committed: 0, typed: "Bern", text: "Bern", index: 1 },
                { tag: "another case restores the committed value", committed: 0, typed: "bern", text: "Berlin", index: 0 },
                { tag: "a beginning restores the committed value", committed: 0, typed: "Ber", text: "Berlin", index: 0 },
                { tag: "with nothing committed the field empties", committed: -1, typed: "Ber", text: "", index: -1 },
                { tag: "with nothing committed an exact value commits", committed: -1, typed: "Bonn", text: "Bonn", index: 2 }
            ];
        }

        function test_leaving_the_field(data) {
            const picker = makePicker();
            if (data.committed >= 0)
                commit(picker, data.committed);
            mouseClick(field(picker));
            field(picker).selectAll();
            keyClick(Qt.Key_Delete);
            type(picker, data.typed);
            leave(picker);
            compare(field(picker).text, data.text);
            compare(picker.currentIndex, data.index);
            compare(picker.inputPickerComboBox.currentIndex, data.index);
        }

        function test_leaving_with_an_exact_longer_value() {
            const picker = makePicker({ model: ["Bern", "Bernau"] });
            commit(picker, 1);
            mouseClick(field(picker));
            leave(picker);
            compare(field(picker).text, "Bernau");
            compare(picker.currentIndex, 1);
        }

        function test_equal_values_commit_the_first() {
            const picker = makePicker({ model: ["Bonn", "Bonn"] });
            commit(picker, 1);
            mouseClick(field(picker));
            leave(picker);
            compare(picker.currentIndex, 0);
        }

        function test_choosing_with_the_mouse() {
            const picker = makePicker();
            mouseClick(field(picker));
            const bonn = option(picker, 2);
            const delegate = window.findNamed(picker.popup.contentItem, "city_delegate_2");
            mouseMove(delegate, 20, 20);
            compare(picker.customHighlightedIndex, 2);
            mouseClick(delegate, 20, 20);
            tryCompare(picker.popup, "visible", false);
            compare(picker.currentIndex, 2);
            compare(field(picker).text, "Bonn");
            verify(!field(picker).activeFocus);
            mouseClick(field(picker));
            verify(option(picker, 2, "_settings_single_selection_checkbox_icon").visible);
            leave(picker);
            compare(picker.currentIndex, 2);
        }

        function test_model_replacement_data() {
            return [
                { tag: "the value at a new place", committed: 2, model: ["Bonn", "Bern"], index: 0, text: "Bonn" },
                { tag: "the value is gone", committed: 2, model: ["Hamburg", "Kiel"], index: 0, text: "Hamburg" },
                { tag: "a number never equals a text", committed: 0, model: [1, 2], index: 0, text: "1" },
                { tag: "nothing committed", committed: -1, model: ["Hamburg", "Kiel"], index: -1, text: "" },
                { tag: "nothing committed, then the host commits", committed: -1, model: ["Hamburg", "Kiel"], index: -1, text: "",
                  hostIndex: 1, hostText: "Kiel" },
                { tag: "no values left", committed: 2, model: [], index: -1, text: "" },
                { tag: "a null model is an empty one", committed: 2, model: null, index: -1, text: "" },
                { tag: "a null model with nothing committed", committed: -1, model: null, index: -1, text: "" }
            ];
        }

        function test_model_replacement(data) {
            failOnWarning(/TypeError/);
            const picker = makePicker();
            if (data.committed >= 0)
                commit(picker, data.committed);
            picker.model = data.model;
            compare(picker.currentIndex, data.index);
            compare(picker.inputPickerComboBox.currentIndex, data.index);
            compare(field(picker).text, data.text);
            if (data.hostIndex === undefined)
                return;
            picker.currentIndex = data.hostIndex;
            compare(field(picker).text, data.hostText);
            mouseClick(field(picker));
            verify(option(picker, data.hostIndex, "_settings_single_selection_checkbox_icon").visible, "the check mark");
            leave(picker);
            compare(picker.currentIndex, data.hostIndex);
        }

        function test_list_geometry_data() {
            return [
                { tag: "seven values fit", count: 7, width: 300, listWidth: 300, height: 286 },
                { tag: "eight values are capped", count: 8, width: 300, listWidth: 300, height: 300 },
                { tag: "a narrow picker gets a 200 px list", count: 2, width: 150, listWidth: 200, height: 81 },
                { tag: "the width drops its fraction", count: 2, width: 250.7, listWidth: 250, height: 81 }
            ];
        }

        function test_list_geometry(data) {
            const picker = makePicker({ model: Array.from({ length: data.count }, (_, i) => "Value " + i) });
            picker.width = data.width;
            mouseClick(field(picker));
            tryCompare(picker.popup, "height", data.height);
            compare(picker.popup.width, data.listWidth);
            compare(picker.popup.y, picker.height + 1);
            compare(window.findNamed(picker.popup.contentItem, "city_input_picker_popup_area").contentHeight, data.count * 41 - 1);
            compare(option(picker, 0).parent.width, data.listWidth, "each value is as wide as the list");
            leave(picker);
        }

        function test_suffix_is_shown_but_not_compared() {
            const picker = makePicker({ model: ["5", "10"], suffix: " s" });
            type(picker, "10");
            compare(option(picker, 1, "_settings_single_selection_option_text").text, "10 s");
            leave(picker);
            compare(field(picker).text, "10");
            compare(picker.currentIndex, 1);
        }

        function test_disabled_picker_never_opens() {
            const picker = makePicker({ isEnabled: false });
            mouseClick(field(picker));
            verify(!field(picker).activeFocus);
            verify(!picker.popup.visible);
            verify(!picker.Accessible.checkable);
            picker.Accessible.pressAction();
            compare(field(picker).text, "");
        }

        function test_accessible_press_confirms_the_highlight() {
            const picker = makePicker();
            picker.customHighlightedIndex = 1;
            picker.Accessible.pressAction();
            compare(picker.currentIndex, 1);
            compare(field(picker).text, "Bern");
            compare(picker.objectName, "city_input_picker_area");
            compare(field(picker).objectName, "city_picker_input_single_line_field");
        }

        function test_plate_colour_follows_editing() {
            const picker = makePicker();
            const plate = window.plateOf(picker.input);
            compare(plate.color, Qt.color(Orvane.Style.ds4.bg.highest));
            mouseClick(field(picker));
            compare(plate.color, Qt.color(Orvane.Style.ds4.bg.high));
            leave(picker);
            compare(plate.color, Qt.color(Orvane.Style.ds4.bg.highest));
        }

        function test_double_picker() {
            host.width = 401;
            const pair = createTemporaryObject(doubleComponent, host);
            pair.leftPicker.model = window.cities;
            pair.rightPicker.model = window.cities;
            compare(pair.leftPicker.width, 199.5);
            compare(pair.rightPicker.x, 200.5);
            compare(pair.rightPicker.width, 200.5);
            compare(pair.objectName, "range_area");
            compare(pair.leftPicker.objectName, "range_left_input_picker_area");
            compare(pair.height, pair.leftPicker.height);
            pair.isEnabled = false;
            mouseClick(pair.rightPicker.input.atomInput);
            tryCompare(pair.rightPicker.popup, "opened", true);
            compare(pair.rightPicker.popup.width, 200);
            keyClick(Qt.Key_Escape);
            pair.leftPicker.isEnabled = false;
            mouseClick(pair.leftPicker.input.atomInput);
            verify(!pair.leftPicker.popup.visible);
            host.width = 300;
        }
    }
}
