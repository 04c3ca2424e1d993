import QtQuick
import QtQuick.Controls
import QtTest
import Orvane as Orvane
import Orvane.Modals as OrvaneModals
import ZelvarTest

TestHost {
    id: window

    readonly property var speeds: [0.5, 1, 1.5, 2, 4, 8, 16, 32]

    ClickableRow {
        id: behind
        width: 800
        height: 600
    }

    // Stands where the bottom bar's speed button stands, or wherever a test moves it.
    Rectangle {
        id: holder
        x: 40
        y: 500
        width: 90
        height: 36
    }

    Component {
        id: sheetComponent
        OrvaneModals.SheetAction {
            title: "Playback speed"
            options: window.speeds.map(speed => ({ text: speed + "x", value: speed, isSelected: speed === 1 }))
        }
    }

    TestCase {
        name: "SheetAction"
        when: windowShown

        function init() {
            behind.presses = 0;
            holder.y = 500;
        }

        function makeSheet(properties) {
            return createTemporaryObject(sheetComponent, holder, properties || {});
        }

        function openSheet(sheet) {
            sheet.open();
            tryCompare(sheet, "opened", true);
            return sheet;
        }

        function spyOn(sheet) {
            return window.signalSpy(sheet, "optionSelected");
        }

        function option(sheet, index, suffix) {
            const name = "_sheet_action_option_" + index + (suffix || "_area");
            const found = window.findNamed(sheet.contentItem, name);
            verify(found, name);
            return found;
        }

        function test_speed_sheet_above_its_button_data() {
            return [
                { tag: "room above the button", buttonY: 500, top: 500 - 1 - 292 },
                { tag: "too close to the window's top", buttonY: 200, top: 24 }
            ];
        }

        function test_speed_sheet_above_its_button(data) {
            holder.y = data.buttonY;
            const sheet = makeSheet();
            sheet.y = Qt.binding(() => -sheet.height - 1);
            openSheet(sheet);
            compare(Qt.size(sheet.width, sheet.height), Qt.size(300, 292));
            compare(sheet.contentItem.mapToItem(window, 0, 0), Qt.point(40, data.top));
            const caption = window.findNamed(sheet.contentItem, "_sheet_action_title_text");
            compare(caption.text, "Playback speed");
            compare(option(sheet, 0).mapToItem(sheet.contentItem, 0, 0).y, 29);
            compare(option(sheet, 7).mapToItem(sheet.contentItem, 0, 0).y, 29 + 7 * 33);
            verify(option(sheet, 1, "_settings_single_selection_checkbox_icon").visible);
            verify(!option(sheet, 0, "_settings_single_selection_checkbox_icon").visible);
        }

        function test_opens_below_its_holder_by_default() {
            holder.y = 100;
            const sheet = openSheet(makeSheet());
            compare(sheet.contentItem.mapToItem(window, 0, 0), Qt.point(40, 136));
        }

        function test_heights_data() {
            return [
                { tag: "no caption", title: "", options: [{ text: "A" }, { text: "B" }], height: 65, firstY: 0 },
                { tag: "caption and one option", title: "Preset management", options: [{ text: "Save" }], height: 61, firstY: 29 },
                { tag: "nothing at all", title: "", options: [], height: 0, firstY: -1 },
                { tag: "hidden options take no space", title: "", options: [{ text: "A", isVisible: false }, { text: "B" }, { text: "C", isVisible: null }],
                  height: 65, firstY: -1 }
            ];
        }

        function test_heights(data) {
            const sheet = openSheet(makeSheet({ title: data.title, options: data.options }));
            compare(sheet.height, data.height);
            if (data.firstY >= 0)
                compare(option(sheet, 0).mapToItem(sheet.contentItem, 0, 0).y, data.firstY);
        }

        function test_option_keys_data() {
            const status = Orvane.Style.ds4.status;
            return [
                { tag: "bare entry", entry: { text: "A" }, selected: false, enabled: true, colour: Orvane.Style.ds4.figure.base },
                { tag: "selected", entry: { text: "A", isSelected: 1 }, selected: true, enabled: true, colour: Orvane.Style.ds4.figure.base },
                { tag: "enabled null counts as enabled", entry: { text: "A", isEnabled: null }, selected: false, enabled: true, colour: Orvane.Style.ds4.figure.base },
                { tag: "disabled", entry: { text: "A", isEnabled: false }, selected: false, enabled: false, colour: Orvane.Style.ds4.figure.base },
                { tag: "attention", entry: { text: "A", status: status.ATTENTION }, selected: false, enabled: true, colour: Orvane.Style.ds4.figure.attention },
                { tag: "status 0", entry: { text: "A", status: 0 }, selected: false, enabled: true, colour: Orvane.Style.ds4.figure.base }
            ];
        }

        function test_option_keys(data) {
            const sheet = openSheet(makeSheet({ title: "", options: [data.entry] }));
            const row = option(sheet, 0);
            const label = option(sheet, 0, "_settings_single_selection_option_text");
            compare(label.text, "A");
            compare(label.color, Qt.color(data.colour));
            compare(label.opacity, data.enabled ? 1 : Orvane.Style.disabledOpacity);
            compare(row.isEnabled, data.enabled);
            compare(option(sheet, 0, "_settings_single_selection_checkbox_icon").visible, data.selected);
        }

        function test_choice_closes_at_once_and_reports_later() {
            const sheet = openSheet(makeSheet());
            const spy = spyOn(sheet);
            let openedAtSignal = null;
            sheet.optionSelected.connect(() => openedAtSignal = sheet.opened);
            mouseClick(option(sheet, 4));
            verify(!sheet.opened, "closing has begun");
            compare(spy.count, 0, "not yet");
            tryCompare(spy, "count", 1);
            compare(spy.signalArguments[0][0], 4);
            compare(sheet.options[4].value, 4, "the caller reads its own keys back");
            compare(openedAtSignal, false);
            tryCompare(sheet, "visible", false);
            openSheet(sheet);
            compare(behind.presses, 0);
        }

        function test_disabled_and_hidden_options() {
            const sheet = openSheet(makeSheet({ title: "", options: [{ text: "A", isEnabled: false }, { text: "B", isVisible: false }, { text: "C" }] }));
            const spy = spyOn(sheet);
            mouseClick(option(sheet, 0));
            wait(50);
            compare(spy.count, 0);
            verify(sheet.opened, "a disabled option does not close the sheet");
            const third = option(sheet, 2);
            compare(third.mapToItem(sheet.contentItem, 0, 0).y, 33, "the hidden option takes no space");
            mouseClick(third);
            tryCompare(spy, "count", 1);
            compare(spy.signalArguments[0][0], 2, "the index is the entry's place in the list");
        }

        // Tab goes round the options that can be chosen, by the names that a screen reader says;
        // Enter chooses as a click does, and a disabled option's accessible press does nothing.
        function test_options_with_the_keyboard() {
            const sheet = openSheet(makeSheet({ title: "", options: [{ text: "A", isEnabled: false }, { text: "B", isVisible: false },
                                                                     { text: "C" }, { text: "1x", accessibleName: "Normal 1x" }] }));
            const spy = spyOn(sheet);
            const names = [];
            for (let i = 0; i < 3; ++i) {
                keyClick(Qt.Key_Tab);
                names.push(window.Window.activeFocusItem.Accessible.name);
            }
            compare(names, ["C", "Normal 1x", "C"]);
            option(sheet, 0, "_settings_single_selection_button").Accessible.pressAction();
            wait(50);
            compare(spy.count, 0, "the disabled option is not chosen");
            keyClick(Qt.Key_Return);
            tryCompare(spy, "count", 1);
            compare(spy.signalArguments[0][0], 2);
            tryCompare(sheet, "visible", false);
        }

        function test_staying_open_after_choices() {
            const sheet = openSheet(makeSheet({ closeOnOptionSelect: false }));
            const spy = spyOn(sheet);
            mouseClick(option(sheet, 2));
            mouseClick(option(sheet, 2));
            tryCompare(spy, "count", 2);
            verify(sheet.opened);
        }

        function test_closing_without_a_choice_data() {
            return [
                { tag: "Escape", key: Qt.Key_Escape },
                { tag: "a press outside", x: 600, y: 300 }
            ];
        }

        function test_closing_without_a_choice(data) {
            const sheet = openSheet(makeSheet());
            const spy = spyOn(sheet);
            const dims = Array.from(Overlay.overlay.children).filter(child => child.visible && child.color !== undefined);
            compare(dims.length, 0, "nothing dims the window");
            if (data.key)
                keyClick(data.key);
            else
                mouseClick(window, data.x, data.y);
            tryCompare(sheet, "visible", false);
            wait(50);
            compare(spy.count, 0);
            compare(behind.presses, 0, "the items behind take no press");
        }

        function test_fades_over_its_duration() {
            const sheet = makeSheet({ animationDuration: 400 });
            sheet.open();
            wait(150);
            verify(sheet.opacity > 0 && sheet.opacity < 1, "still fading in");
            tryCompare(sheet, "opacity", 1);
            sheet.close();
            wait(150);
            verify(sheet.visible && sheet.opacity < 1, "still fading out");
            tryCompare(sheet, "visible", false);
        }

        function test_new_options_move_the_check_mark() {
            const sheet = openSheet(makeSheet());
            verify(option(sheet, 1, "_settings_single_selection_checkbox_icon").visible);
            sheet.options = window.speeds.map(value => ({ text: value + "x", isSelected: value === 16 }));
            verify(!option(sheet, 1, "_settings_single_selection_checkbox_icon").visible);
            verify(option(sheet, 6, "_settings_single_selection_checkbox_icon").visible);
        }

        // A page may hold a sheet that is never opened; its rows come with the first opening and
        // stay for the next ones.
        function test_rows_come_with_the_first_opening_and_stay() {
            const sheet = makeSheet();
            verify(!window.findNamed(sheet.contentItem, "_sheet_action_option_0_area"), "no rows before the first opening");
            const first = option(openSheet(sheet), 0);
            sheet.close();
            tryCompare(sheet, "visible", false);
            compare(option(openSheet(sheet), 0), first, "the same rows after closing");
        }

        function test_created_by_url_and_reused() {
            const component = Qt.createComponent("qrc:/qt/qml/Orvane/Modals/SheetAction.qml");
            compare(component.status, Component.Ready, component.errorString());
            const sheet = component.createObject(holder, { width: 300, title: "Preset management", options: [{ text: "Save preset position" }] });
            holder.y = 100;
            for (let round = 0; round < 2; ++round) {
                openSheet(sheet);
                compare(sheet.height, 61);
                sheet.close();
                tryCompare(sheet, "visible", false);
            }
            sheet.destroy();
        }
    }
}
