import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Components.Rows as OrvaneRows
import ZelvarTest

TestHost {
    id: window

    readonly property var cities: ["Berlin", "Bern", "Bonn"]

    Item {
        id: host
        x: 50
        y: 20
        width: 320
        height: 100
    }

    Component {
        id: secondaryComponent
        OrvaneRows.SettingsTitleSecondaryPicker {
            accessiblePrefix: "city"
            title: "City"
            model: window.cities
        }
    }

    Component {
        id: navBarComponent
        OrvaneRows.SettingsNavBarPicker {
            title: "Camera: "
            model: ["Front", "Back"]
        }
    }

    TestCase {
        name: "PickerRows"
        when: windowShown

        function numbers(count) {
            return Array.from({ length: count }, (_, i) => i + 1);
        }

        // Lists lay out their rows after they are shown.
        function part(item, name) {
            let found = null;
            tryVerify(() => (found = window.findNamed(item, name)) !== null, 1000, name);
            return found;
        }

        function comboOf(picker) {
            return part(picker, picker.accessiblePrefix + "_settings_title_secondary_picker_combobox");
        }

        function openList(picker, combo) {
            mouseClick(picker, 100, 10);
            tryCompare(combo.popup, "opened", true);
            return combo.popup;
        }

        function valueText(picker) {
            return part(picker, picker.accessiblePrefix + "_settings_title_secondary_picker_current_value_text");
        }

        function test_secondary_value_line_data() {
            return [
                { tag: "a chosen value", properties: {}, value: "Berlin", height: 68 },
                { tag: "nothing chosen", properties: { currentIndex: -1 }, value: "", height: 54 },
                { tag: "nothing chosen, with a first text", properties: { currentIndex: -1, initialDelegate: { value: "Choose" } }, value: "Choose", height: 68 },
                { tag: "an empty model", properties: { model: [] }, value: "", height: 54 },
                { tag: "an empty model, with a first text", properties: { model: [], currentIndex: -1, initialDelegate: { value: "Choose" } }, value: "Choose", height: 68 },
                { tag: "an index beyond the model", properties: { currentIndex: 7 }, value: "", height: 54 },
                { tag: "a null model is an empty one", properties: { model: null }, value: "", height: 54 },
                { tag: "a null model, with a first text", properties: { model: null, currentIndex: -1, initialDelegate: { value: "Choose" } }, value: "Choose", height: 68 }
            ];
        }

        function test_secondary_value_line(data) {
            failOnWarning(/TypeError/);
            const picker = createTemporaryObject(secondaryComponent, host, data.properties);
            tryCompare(picker, "height", data.height);
            const value = valueText(picker);
            compare(value.text, data.value);
            compare(value.visible, data.value !== "");
            const title = part(picker, "city_settings_title_secondary_picker_title_text");
            compare(title.color, Qt.color(Orvane.Style.ds4.figure.secondary));
            compare(value.color, Qt.color(Orvane.Style.ds4.figure.base));
            const icon = part(picker, "city_settings_title_secondary_picker_icon");
            compare(Qt.size(icon.width, icon.height), Qt.size(16, 16));
            compare(icon.x + icon.width, icon.parent.width - 16);
            compare(value.parent.x, 16);
        }

        function test_secondary_list_and_choice() {
            const picker = createTemporaryObject(secondaryComponent, host);
            const combo = comboOf(picker);
            const list = part(combo.popup.contentItem, "city_settings_picker_popup_area");
            compare(list.count, 0, "no rows while closed");
            const popup = openList(picker, combo);
            compare(Qt.point(popup.x, popup.y), Qt.point(0, 69));
            compare(popup.width, 320);
            tryCompare(popup, "height", 3 * 32 + 2);
            compare(list.count, 3);
            verify(part(popup.contentItem, "city_container"));
            verify(part(popup.contentItem, "city_settings_title_secondary_picker_option_0_settings_single_selection_checkbox_icon").visible);
            mouseClick(part(popup.contentItem, "city_settings_title_secondary_picker_option_2_area"));
            tryCompare(popup, "visible", false);
            compare(picker.currentIndex, 2);
            compare(picker.value, "Bonn");
            compare(valueText(picker).text, "Bonn");
            compare(list.count, 0, "the rows go with the list");
            openList(picker, combo);
            verify(part(popup.contentItem, "city_settings_title_secondary_picker_option_2_settings_single_selection_checkbox_icon").visible);
            mouseClick(picker, 100, 10);
            tryCompare(popup, "visible", false);
        }

        function test_secondary_callbacks() {
            const chosen = [];
            const picker = createTemporaryObject(secondaryComponent, host, {
                model: [5, 10],
                valueModifierCallback: entry => entry + " s",
                selectCallback: index => chosen.push(index)
            });
            compare(valueText(picker).text, "5 s");
            compare(picker.value, 5);
            const popup = openList(picker, comboOf(picker));
            compare(part(popup.contentItem, "city_settings_title_secondary_picker_option_1_settings_single_selection_option_text").text, "10 s");
            mouseClick(part(popup.contentItem, "city_settings_title_secondary_picker_option_1_area"));
            tryCompare(popup, "visible", false);
            compare(chosen, [1]);
            compare(picker.currentIndex, 0, "the host's callback decides");
            compare(valueText(picker).text, "5 s");
        }

        function test_secondary_list_height_data() {
            return [
                { tag: "nine options fit", count: 9, comment: "", height: 296, contentHeight: 296 },
                { tag: "ten options scroll", count: 10, comment: "", height: 300, contentHeight: 329 },
                { tag: "no options", count: 0, comment: "", height: 0, contentHeight: 0 },
                { tag: "no options but a comment", count: 0, comment: "Changes apply at once", height: 20 + 8 + 16, contentHeight: 20 + 8 + 16 }
            ];
        }

        function test_secondary_list_height(data) {
            const picker = createTemporaryObject(secondaryComponent, host, { model: numbers(data.count), commentText: data.comment });
            const combo = comboOf(picker);
            mouseClick(picker, 100, 10);
            tryCompare(combo.popup, "visible", true);
            tryCompare(combo.popup.contentItem, "contentHeight", data.contentHeight);
            compare(combo.popup.height, data.height);
            if (data.comment !== "")
                compare(part(combo.popup.contentItem, "city_settings_title_secondary_picker_comment_text").text, data.comment);
        }

        function test_secondary_disabled() {
            const picker = createTemporaryObject(secondaryComponent, host, { isEnabled: false });
            const combo = comboOf(picker);
            compare(valueText(picker).parent.opacity, Orvane.Style.disabledOpacity);
            compare(part(picker, "city_settings_title_secondary_picker_icon").opacity, 1);
            mouseClick(picker, 100, 10);
            combo.Accessible.pressAction();
            wait(50);
            verify(!combo.popup.visible);
            picker.isEnabled = true;
            combo.Accessible.pressAction();
            tryCompare(combo.popup, "opened", true);
            combo.Accessible.pressAction();
            tryCompare(combo.popup, "visible", false);
        }

        function test_navbar_field_text_data() {
            return [
                { tag: "title and value", properties: {}, text: "Camera: Front" },
                { tag: "empty model", properties: { model: [] }, text: "Camera: " },
                { tag: "index outside the model", properties: { currentIndex: 5 }, text: "Camera: " },
                { tag: "the field shows the entry itself", properties: { title: "Delay ", model: [5, 10], valueModifierCallback: entry => entry + " s" }, text: "Delay 5" },
                { tag: "a null model is an empty one", properties: { model: null }, text: "Camera: " }
            ];
        }

        function test_navbar_field_text(data) {
            failOnWarning(/TypeError/);
            const picker = createTemporaryObject(navBarComponent, host, data.properties);
            compare(Qt.size(picker.width, picker.height), Qt.size(320, 48));
            compare(picker.color, Qt.color(Orvane.Style.ds4.bg.high));
            compare(picker.objectName, "navbar_picker");
            const text = part(picker, "navbar_picker_combo_box_text");
            compare(text.text, data.text);
            compare(text.font.pixelSize, 12);
            const field = text.parent.parent.parent;
            compare(Qt.rect(field.x, field.y, field.width, field.height), Qt.rect(16, 0, 288, 40));
        }

        function test_navbar_choice_and_transitions() {
            const picker = createTemporaryObject(navBarComponent, host, { model: [5, 10], valueModifierCallback: entry => entry + " s" });
            const chevron = part(picker, "navbar_picker_combo_box_icon");
            const content = chevron.parent;
            const popup = content.parent.popup;
            compare(content.color, Qt.color(Orvane.Style.ds4.bg.highest));
            mouseClick(picker, 100, 20);
            tryCompare(popup, "opened", true);
            compare(chevron.rotation, 180);
            compare(content.color, Qt.color(Orvane.Style.ds4.bg.base));
            compare(popup.y, 41);
            const option = part(popup.contentItem, "navbar_picker10 s_area");
            compare(part(popup.contentItem, "navbar_picker5 s_settings_single_selection_option_text").text, "5 s");
            mouseClick(option);
            compare(picker.currentIndex, 1);
            tryCompare(popup, "visible", false);
            compare(chevron.rotation, 0);
            compare(content.color, Qt.color(Orvane.Style.ds4.bg.highest));
            compare(part(picker, "navbar_picker_combo_box_text").text, "Camera: 10");
        }

        function test_navbar_click_while_closing_reopens() {
            const picker = createTemporaryObject(navBarComponent, host);
            const popup = part(picker, "navbar_picker_combo_box").popup;
            mouseClick(picker, 100, 20);
            tryCompare(popup, "opened", true);
            mouseClick(picker, 100, 20);
            verify(!popup.opened);
            verify(popup.visible, "fading out");
            mouseClick(picker, 100, 20);
            tryCompare(popup, "opened", true);
        }

        function test_navbar_list_height_data() {
            return [
                { tag: "nine fit", count: 9, height: 296 },
                { tag: "ten are capped", count: 10, height: 300 }
            ];
        }

        function test_navbar_list_height(data) {
            const picker = createTemporaryObject(navBarComponent, host, { model: numbers(data.count) });
            const popup = part(picker, "navbar_picker_combo_box").popup;
            mouseClick(picker, 100, 20);
            tryCompare(popup, "opened", true);
            compare(popup.height, data.height);
            compare(part(popup.contentItem, "_container").Accessible.role, Accessible.Section);
        }

        function test_navbar_disabled() {
            const picker = createTemporaryObject(navBarComponent, host);
            const popup = part(picker, "navbar_picker_combo_box").popup;
            popup.open();
            tryCompare(popup, "opened", true);
            picker.isEnabled = false;
            compare(part(picker, "navbar_picker_combo_box_text").opacity, Orvane.Style.disabledOpacity);
            compare(part(picker, "navbar_picker_combo_box_icon").opacity, Orvane.Style.disabledOpacity);
            picker.closePicker();
            tryCompare(popup, "visible", false);
            mouseClick(picker, 100, 20);
            wait(50);
            verify(!popup.visible);
        }
    }
}
