import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Controls as OrvaneControls
import ZelvarTest

TestHost {
    id: window

    Component {
        id: centredRow
        ClickableRow {
            property alias button: button
            property alias input: input
            TextInput { id: input; y: 60; width: 100; height: 20; text: "focus" }
            OrvaneControls.ButtonRow { id: button; accessiblePrefix: "more" }
        }
    }

    Component {
        id: leftRow
        ClickableRow {
            property alias button: button
            property alias input: input
            TextInput { id: input; y: 60; width: 100; height: 20; text: "focus" }
            OrvaneControls.ButtonRowLeftAlign { id: button; accessiblePrefix: "more" }
        }
    }

    TestCase {
        name: "RowButtons"
        when: windowShown

        function makeRow(component, properties) {
            const row = createTemporaryObject(component, window);
            for (const name in properties)
                row.button[name] = properties[name];
            return row;
        }

        function plate(button) {
            return window.findNamed(button, "more_button_area");
        }

        function label(button) {
            return window.findNamed(button, "more_button_text");
        }

        function test_size_and_text_place_data() {
            return [
                { tag: "centred, natural width", component: centredRow, width: undefined, text: "Show more" },
                { tag: "centred, stretched", component: centredRow, width: 380, text: "Show more" },
                { tag: "centred, narrow", component: centredRow, width: 60, text: "Show more" },
                { tag: "centred, empty", component: centredRow, width: undefined, text: "" },
                { tag: "left, natural width", component: leftRow, width: undefined, text: "Show more" },
                { tag: "left, stretched", component: leftRow, width: 380, text: "Show more" },
                { tag: "left, narrow", component: leftRow, width: 60, text: "Show more" }
            ];
        }

        function test_size_and_text_place(data) {
            const properties = { text: data.text };
            if (data.width !== undefined)
                properties.width = data.width;
            const button = makeRow(data.component, properties).button;
            const natural = data.text === "" ? 0 : label(button).implicitWidth;
            const width = data.width === undefined ? natural + 32 : data.width;
            compare(button.width, width);
            compare(button.height, 48);
            const box = label(button).parent;
            compare(box.width, Math.min(natural, width - 32));
            compare(box.height, 48);
            compare(label(button).y, 12, "one 24-pixel line, centred");
            compare(label(button).truncated, natural > width - 32);
            const left = box.mapToItem(button, 0, 0).x;
            if (data.component === leftRow) {
                compare(left, 16);
                compare(label(button).horizontalAlignment, Text.AlignLeft);
            } else {
                compare(left, (width - box.width) / 2);
                compare(label(button).horizontalAlignment, Text.AlignHCenter);
            }
        }

        function test_corners_data() {
            return [
                { tag: "centred, default", component: centredRow, radius: undefined, expected: 0 },
                { tag: "centred, rounded", component: centredRow, radius: 12, expected: 12 },
                { tag: "left, always square", component: leftRow, radius: undefined, expected: 0 }
            ];
        }

        function test_corners(data) {
            const properties = data.radius === undefined ? {} : { radius: data.radius };
            const button = makeRow(data.component, properties).button;
            compare(plate(button).radius, data.expected);
            compare(button.radius === undefined, data.component === leftRow);
        }

        function test_status_colours_data() {
            return [
                { tag: "DEFAULT", status: Orvane.Style.ds4.status.DEFAULT, color: Orvane.Style.ds4.figure.interactive },
                { tag: "ATTENTION", status: Orvane.Style.ds4.status.ATTENTION, color: Orvane.Style.ds4.figure.attention },
                { tag: "POSITIVE", status: Orvane.Style.ds4.status.POSITIVE, color: Orvane.Style.ds4.figure.interactive },
                { tag: "WARNING", status: Orvane.Style.ds4.status.WARNING, color: Orvane.Style.ds4.figure.interactive }
            ];
        }

        function test_status_colours(data) {
            const button = makeRow(centredRow, { text: "Delete", status: data.status }).button;
            compare(label(button).color, Qt.color(data.color));
        }

        function test_press_and_click_data() {
            return [
                { tag: "centred", component: centredRow, takesFocus: false },
                { tag: "left", component: leftRow, takesFocus: true }
            ];
        }

        function test_press_and_click(data) {
            const row = makeRow(data.component, { text: "Show more" });
            const button = row.button;
            const clicked = window.signalSpy(button, "clicked");
            let focusWhenClicked = null;
            button.clicked.connect(() => focusWhenClicked = button.activeFocus);
            row.input.forceActiveFocus();
            mousePress(button, 10, 10);
            compare(plate(button).color, Qt.color(Orvane.Style.ds4.bg.lowest));
            mouseRelease(button, 10, 10);
            compare(plate(button).color, Qt.color(Orvane.Style.ds4.bg.highest));
            compare(clicked.count, 1);
            compare(focusWhenClicked, data.takesFocus);
            compare(row.input.activeFocus, !data.takesFocus);
            mousePress(button, 10, 10);
            mouseMove(row, 300, 80);
            mouseRelease(row, 300, 80);
            compare(plate(button).color, Qt.color(Orvane.Style.ds4.bg.highest));
            compare(clicked.count, 1, "released outside");
            mouseClick(button, 10, 10, Qt.RightButton);
            compare(clicked.count, 1);
            compare(row.clicks, 1, "the right click goes on to the row");
        }

        function test_inert_states_data() {
            return [
                { tag: "disabled", isEnabled: false, isLoading: false, opacity: Orvane.Style.disabledOpacity },
                { tag: "loading", isEnabled: true, isLoading: true, opacity: 1 }
            ];
        }

        function test_inert_states(data) {
            const row = makeRow(leftRow, { text: "Show more", isEnabled: data.isEnabled, isLoading: data.isLoading });
            const button = row.button;
            const clicked = window.signalSpy(button, "clicked");
            compare(plate(button).opacity, data.opacity);
            mousePress(button, 10, 10);
            compare(plate(button).color, Qt.color(Orvane.Style.ds4.bg.highest), "no press colour");
            mouseRelease(button, 10, 10);
            compare(clicked.count, 0);
            compare(row.clicks, 0);
            verify(!button.activeFocus);
            button.Accessible.pressAction();
            compare(clicked.count, 0, "nor does assistive technology press it");
            button.isEnabled = true;
            button.isLoading = false;
            button.Accessible.pressAction();
            compare(clicked.count, 1);
            verify(!button.activeFocus, "the accessibility press takes no focus");
        }
    }
}
