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
            OrvaneControls.ButtonOutlined {
                id: button
                accessiblePrefix: "dialog_second"
                text: "Cancel"
            }
        }
    }

    // The message dialog's buttons in their column.
    Component {
        id: columnComponent
        Column {
            property alias second: second
            property alias third: third
            width: 300
            spacing: 8
            OrvaneControls.ButtonOutlined { id: second; width: parent.width; text: "" ; visible: text !== "" }
            OrvaneControls.ButtonOutlined { id: third; width: parent.width; text: "Delete"; status: Orvane.Style.ds4.status.ATTENTION }
        }
    }

    TestCase {
        name: "ButtonOutlined"
        when: windowShown

        function makeRow(properties) {
            const row = createTemporaryObject(rowComponent, window);
            for (const name in properties)
                row.button[name] = properties[name];
            waitForItemPolished(label(row.button).parent.parent);
            return row;
        }

        function plate(button) {
            return window.findNamed(button, "dialog_second_button_area");
        }

        function icon(button) {
            return window.findNamed(button, "dialog_second_button_icon");
        }

        function label(button) {
            return window.findNamed(button, "dialog_second_button_text");
        }

        function test_status_colours_data() {
            return [
                { tag: "DEFAULT", status: Orvane.Style.ds4.status.DEFAULT, color: Orvane.Style.ds4.figure.interactive },
                { tag: "ATTENTION", status: Orvane.Style.ds4.status.ATTENTION, color: Orvane.Style.ds4.figure.attention },
                { tag: "SECONDARY", status: Orvane.Style.ds4.status.SECONDARY, color: Orvane.Style.ds4.figure.interactive },
                { tag: "unknown code 99", status: 99, color: Orvane.Style.ds4.figure.interactive }
            ];
        }

        function test_status_colours(data) {
            const button = makeRow({ icon: Orvane.Style.icons.Check.S, status: data.status }).button;
            compare(plate(button).color, Qt.color(Orvane.Style.ds4.figure.transparent));
            compare(plate(button).border.color, Qt.color(data.color));
            compare(plate(button).border.width, 1);
            compare(label(button).color, Qt.color(data.color));
            compare(icon(button).color, Qt.color(data.color));
        }

        function test_size_and_elision() {
            const button = makeRow({ icon: Orvane.Style.icons.Check.S }).button;
            compare(button.height, 40);
            compare(button.width, label(button).implicitWidth + 56);
            button.text = "";
            button.icon = "";
            compare(button.width, 32);
            button.text = "Cancel the export of all the selected recordings";
            button.width = 150;
            compare(label(button).width, 150 - 32);
            verify(label(button).truncated);
        }

        function test_mouse_data() {
            return [
                { tag: "left click", button: Qt.LeftButton, clicked: 1, reachesRow: 0 },
                { tag: "right click", button: Qt.RightButton, clicked: 0, reachesRow: 1 }
            ];
        }

        function test_mouse(data) {
            const row = makeRow({});
            const clicked = window.signalSpy(row.button, "clicked");
            mouseClick(row.button, 10, 20, data.button);
            compare(clicked.count, data.clicked);
            compare(row.clicks, data.reachesRow);
        }

        function test_opacity_by_pointer() {
            const button = makeRow({}).button;
            mouseMove(button, 10, 20);
            verify(button.isHovered);
            compare(plate(button).opacity, 0.6);
            mousePress(button, 10, 20);
            compare(plate(button).opacity, 0.3, "pressed wins over hovered");
            mouseRelease(button, 10, 20);
            mouseMove(window, 700, 500);
            compare(plate(button).opacity, 1);
        }

        function test_inert_states_data() {
            return [
                { tag: "loading", isLoading: true, isEnabled: true, opacity: 1, outline: Orvane.Style.ds4.figure.transparent, text: Orvane.Style.ds4.figure.secondary },
                { tag: "disabled", isLoading: false, isEnabled: false, opacity: Orvane.Style.disabledOpacity, outline: Orvane.Style.ds4.figure.interactive, text: Orvane.Style.ds4.figure.interactive }
            ];
        }

        function test_inert_states(data) {
            const row = makeRow({ icon: Orvane.Style.icons.Check.S, isLoading: data.isLoading, isEnabled: data.isEnabled });
            const button = row.button;
            const clicked = window.signalSpy(button, "clicked");
            const mouseArea = findChild(button, "buttonArea");
            compare(mouseArea.cursorShape, Qt.ArrowCursor);
            compare(plate(button).border.color, Qt.color(data.outline));
            compare(label(button).color, Qt.color(data.text));
            compare(icon(button).visible, !data.isLoading);
            compare(window.findNamed(button, "dialog_second_spinner") !== null, data.isLoading);
            mouseMove(button, 10, 20);
            compare(plate(button).opacity, data.opacity, "the pointer does not dim it");
            mouseClick(button, 10, 20);
            mouseMove(window, 700, 500);
            compare(clicked.count, 0);
            compare(row.clicks, 0, "the press falls on the control's own area");
            button.Accessible.pressAction();
            compare(clicked.count, 0, "nor does the accessibility press");
            button.isLoading = false;
            button.isEnabled = true;
            button.Accessible.pressAction();
            compare(clicked.count, 1);
        }

        function test_hidden_button_takes_no_room_in_a_column() {
            const column = createTemporaryObject(columnComponent, window);
            verify(!column.second.visible);
            waitForItemPolished(column);
            compare(column.third.y, 0);
            compare(column.height, 40);
            column.second.text = "Later";
            waitForItemPolished(column);
            compare(column.third.y, 48);
        }
    }
}
