import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Components.Rows as OrvaneRows
import ZelvarTest

TestHost {
    id: window

    property bool outside: true

    Item {
        id: host
        x: 100
        y: 100
        width: 320
        height: 400
    }

    Component { id: rowComponent; OrvaneRows.SettingsSwitch { title: "Night mode" } }
    Component { id: boundComponent; OrvaneRows.SettingsSwitch { title: "Night mode"; isChecked: window.outside } }
    Component { id: droppingComponent; OrvaneRows.SettingsSwitch { title: "Night mode"; isChecked: window.outside; dropBinding: true } }
    Component {
        id: ownCallbackComponent
        OrvaneRows.SettingsSwitch {
            property int calls: 0
            title: "Night mode"
            onSwitchCallback: function () { ++calls; }
        }
    }

    TestCase {
        name: "SettingsSwitch"
        when: windowShown

        function init() {
            failOnWarning(/.*/);
            window.outside = true;
        }

        function toggle(row) {
            return window.findNamed(row, "_settings_toggle_switch");
        }

        function switchControl(row) {
            return toggle(row).parent;
        }

        function test_clicks_turn_it_on_and_off() {
            const row = createTemporaryObject(rowComponent, host);
            verify(!row.isChecked);
            mouseClick(switchControl(row));
            verify(row.isChecked);
            verify(toggle(row).checked);
            mouseClick(switchControl(row));
            verify(!row.isChecked);
            verify(!toggle(row).checked);
        }

        function test_a_double_click_counts_once() {
            const row = createTemporaryObject(ownCallbackComponent, host);
            mouseDoubleClickSequence(switchControl(row));
            compare(row.calls, 1);
        }

        function test_a_bound_state_follows_until_the_first_click() {
            const row = createTemporaryObject(boundComponent, host);
            verify(row.isChecked);
            window.outside = false;
            verify(!row.isChecked);
            mouseClick(switchControl(row));
            verify(row.isChecked);
            window.outside = true;
            window.outside = false;
            verify(row.isChecked, "the click ended the binding");
        }

        function test_drop_binding_keeps_the_first_value() {
            const row = createTemporaryObject(droppingComponent, host);
            verify(row.isChecked);
            window.outside = false;
            verify(row.isChecked);
        }

        function test_own_callback_replaces_the_flip() {
            const row = createTemporaryObject(ownCallbackComponent, host);
            mouseClick(switchControl(row));
            compare(row.calls, 1);
            verify(!row.isChecked);
            verify(!toggle(row).checked);
            row.onSwitchCallback = function () { row.isChecked = true; };
            mouseClick(switchControl(row));
            verify(row.isChecked);
        }

        function test_disabled_row() {
            const row = createTemporaryObject(ownCallbackComponent, host, { isEnabled: false, subtitle: "Dims the picture" });
            mouseClick(switchControl(row));
            compare(row.calls, 0);
            compare(toggle(row).opacity, Orvane.Style.disabledOpacity);
            compare(window.findNamed(row, "_settings_switch_title_text").opacity, Orvane.Style.disabledOpacity);
            compare(window.findNamed(row, "_settings_switch_subtitle_text").opacity, Orvane.Style.disabledOpacity);
            compare(row.color, Qt.color(Orvane.Style.ds4.bg.highest));
        }

        function test_the_row_itself_takes_no_click() {
            const row = createTemporaryObject(rowComponent, host, { hasHover: true });
            const clicks = window.signalSpy(row, "clicked");
            mouseMove(row, 40, row.height / 2);
            compare(row.color, Qt.color(Orvane.Style.ds4.bg.highest));
            mousePress(row, 40, row.height / 2);
            compare(row.opacity, 1);
            mouseRelease(row, 40, row.height / 2);
            compare(clicks.count, 0);
            verify(!row.isChecked);
            row.isSelected = true;
            compare(row.color, Qt.color(Orvane.Style.ds4.special.selection));
        }

        function test_layout_data() {
            return [
                { tag: "title only", title: "Night mode", subtitle: "", height: 54 },
                { tag: "title and subtitle", title: "Night mode", subtitle: "Dims the picture", height: 68 },
                { tag: "empty title stays", title: "", subtitle: "", height: 54 }
            ];
        }

        function test_layout(data) {
            const row = createTemporaryObject(rowComponent, host, { title: data.title, subtitle: data.subtitle });
            compare(row.width, 320);
            compare(row.height, data.height);
            const control = switchControl(row);
            compare(control.mapToItem(row, 0, 0), Qt.point(320 - 16 - 51, (data.height - 30) / 2));
            const title = window.findNamed(row, "_settings_switch_title_text");
            verify(title.visible);
            compare(title.mapToItem(row, 0, 0).x, 16);
            compare(title.width, 320 - 16 - 51 - 32);
            compare(window.findNamed(row, "_settings_switch_subtitle_text").visible, data.subtitle !== "");
        }

        function test_switch_status_colours_the_switch_only() {
            const row = createTemporaryObject(rowComponent, host, { switchStatus: Orvane.Style.ds4.status.ATTENTION, isChecked: true });
            compare(switchControl(row).status, Orvane.Style.ds4.status.ATTENTION);
            compare(Qt.color(switchControl(row).backgroundColor), Qt.color(Orvane.Style.ds4.figure.attention));
            compare(window.findNamed(row, "_settings_switch_title_text").color, Qt.color(Orvane.Style.ds4.figure.base));
        }
    }
}
