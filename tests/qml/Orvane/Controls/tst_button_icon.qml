import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Controls as OrvaneControls
import ZelvarTest

TestHost {
    id: window

    Component {
        id: rowComponent
        ClickableRow {
            property alias button: button
            OrvaneControls.ButtonIcon {
                id: button
                accessiblePrefix: "close"
                source: Orvane.Style.icons.Cross.M
            }
        }
    }

    TestCase {
        name: "ButtonIcon"
        when: windowShown

        function makeRow(properties) {
            const row = createTemporaryObject(rowComponent, window);
            for (const name in properties)
                row.button[name] = properties[name];
            return row;
        }

        function icon(button) {
            return window.findNamed(button, "close_button_icon");
        }

        function test_press_and_click() {
            const row = makeRow({});
            const button = row.button;
            const pressed = window.signalSpy(button, "pressed");
            const clicked = window.signalSpy(button, "clicked");
            compare(button.width, 24);
            compare(button.height, 24);
            compare(icon(button).color, Qt.color(Orvane.Style.ds4.figure.interactive));
            mousePress(button, 12, 12);
            compare(pressed.count, 1);
            compare(clicked.count, 0);
            compare(icon(button).opacity, Orvane.Style.hoveredOpacity);
            mouseRelease(button, 12, 12);
            compare(icon(button).opacity, 1);
            compare(pressed.count, 1);
            compare(clicked.count, 1);
            compare(row.presses, 0);
            compare(row.clicks, 0);
        }

        function test_release_outside_is_no_click() {
            const row = makeRow({});
            const pressed = window.signalSpy(row.button, "pressed");
            const clicked = window.signalSpy(row.button, "clicked");
            mousePress(row.button, 12, 12);
            mouseMove(row, 200, 80);
            mouseRelease(row, 200, 80);
            compare(pressed.count, 1);
            compare(clicked.count, 0);
            compare(row.clicks, 0);
        }

        function test_presses_that_do_not_count_data() {
            return [
                { tag: "disabled", isEnabled: false, hasEvents: false, mouseButton: Qt.LeftButton, pressed: 0, reachesRow: false },
                { tag: "disabled with hasEvents", isEnabled: false, hasEvents: true, mouseButton: Qt.LeftButton, pressed: 0, reachesRow: true },
                { tag: "passed through", isEnabled: true, hasEvents: true, mouseButton: Qt.LeftButton, pressed: 1, reachesRow: true },
                { tag: "right button", isEnabled: true, hasEvents: false, mouseButton: Qt.RightButton, pressed: 0, reachesRow: true }
            ];
        }

        function test_presses_that_do_not_count(data) {
            const row = makeRow({ isEnabled: data.isEnabled, hasEvents: data.hasEvents, isCheckbox: true });
            const pressed = window.signalSpy(row.button, "pressed");
            const clicked = window.signalSpy(row.button, "clicked");
            compare(icon(row.button).opacity, data.isEnabled ? 1 : Orvane.Style.disabledOpacity);
            mousePress(row.button, 12, 12, data.mouseButton);
            compare(icon(row.button).opacity, data.isEnabled ? 1 : Orvane.Style.disabledOpacity, "no pressed look");
            mouseRelease(row.button, 12, 12, data.mouseButton);
            compare(pressed.count, data.pressed);
            compare(clicked.count, 0);
            verify(!row.button.isChecked);
            compare(row.presses, data.reachesRow ? 1 : 0);
            compare(row.clicks, data.reachesRow ? 1 : 0);
        }

        function test_checkbox_mode() {
            const button = makeRow({ isCheckbox: true, color: "#ff0000" }).button;
            const clicked = window.signalSpy(button, "clicked");
            let checkedWhenClicked = null;
            button.clicked.connect(() => checkedWhenClicked = button.isChecked);
            compare(icon(button).source, Orvane.Style.icons.Square.M);
            compare(icon(button).color, Qt.color(Orvane.Style.ds4.figure.transparent), "the picture's own colours");
            mouseClick(button, 12, 12);
            verify(button.isChecked);
            compare(checkedWhenClicked, true, "toggled before clicked is emitted");
            compare(icon(button).source, Orvane.Style.icons.Checkbox.M);
            compare(icon(button).width, 24);
            mouseClick(button, 12, 12);
            verify(!button.isChecked);
            compare(clicked.count, 2);
        }

        function test_accessibility_press_data() {
            return [
                { tag: "enabled", isEnabled: true, isLoading: false, clicks: 1 },
                { tag: "disabled", isEnabled: false, isLoading: false, clicks: 0 },
                { tag: "loading, which the button does not read", isEnabled: true, isLoading: true, clicks: 1 }
            ];
        }

        function test_accessibility_press(data) {
            const button = makeRow({ isCheckbox: true, isEnabled: data.isEnabled, isLoading: data.isLoading }).button;
            const clicked = window.signalSpy(button, "clicked");
            compare(button.Accessible.role, Accessible.CheckBox);
            compare(button.Accessible.checkable, data.isEnabled);
            button.Accessible.pressAction();
            compare(clicked.count, data.clicks, "as a click would");
            verify(!button.isChecked, "the check box is not toggled");
        }
    }
}
