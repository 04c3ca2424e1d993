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
            OrvaneControls.ButtonContained {
                id: button
                accessiblePrefix: "open"
            }
        }
    }

    TestCase {
        name: "ButtonContained"
        when: windowShown

        function makeRow(properties) {
            const row = createTemporaryObject(rowComponent, window);
            for (const name in properties)
                row.button[name] = properties[name];
            settle(row.button);
            return row;
        }

        // The content row places its parts when it is polished, before the next frame.
        function settle(button) {
            waitForItemPolished(label(button).parent.parent);
        }

        function plate(button) {
            return window.findNamed(button, "open_button_contained_area");
        }

        function icon(button) {
            return window.findNamed(button, "open_button_contained_icon");
        }

        function label(button) {
            return window.findNamed(button, "open_button_contained_text");
        }

        function xIn(item, button) {
            return item.mapToItem(button, 0, 0).x;
        }

        function test_intrinsic_size_data() {
            return [
                { tag: "neither text nor icon", text: "", icon: "", extra: 32 },
                { tag: "icon only", text: "", icon: Orvane.Style.icons.Check.S, extra: 56 },
                { tag: "text only", text: "Open video", icon: "", extra: 32 },
                { tag: "text and icon", text: "Open video", icon: Orvane.Style.icons.Check.S, extra: 56 },
                { tag: "icon that cannot be loaded", text: "Open", icon: "qrc:/nothing/here.svg", extra: 56, broken: true }
            ];
        }

        function test_intrinsic_size(data) {
            if (data.broken)
                ignoreWarning(new RegExp("Cannot open: " + data.icon));
            const button = makeRow({ text: data.text, icon: data.icon }).button;
            const textWidth = data.text === "" ? 0 : label(button).implicitWidth;
            compare(button.height, 40);
            compare(button.width, textWidth + data.extra);
            compare(label(button).width, textWidth);
            compare(plate(button).radius, 40, "semicircular ends");
            if (data.icon !== "") {
                verify(icon(button).visible);
                compare(icon(button).width, 16);
                compare(xIn(icon(button), button), data.text === "" ? 20 : 16, "the content is centred");
            }
        }

        function test_wide_button_centres_icon_and_label_together() {
            const button = makeRow({ text: "Open", icon: Orvane.Style.icons.Check.S, width: 320 }).button;
            const left = xIn(icon(button), button);
            const right = xIn(label(button), button) + label(button).width;
            fuzzyCompare(left, 320 - right, 1);
            compare(xIn(label(button), button) - (left + 16), 8);
            compare(label(button).width, label(button).implicitWidth);
        }

        function test_narrow_button_elides_the_label() {
            const button = makeRow({ text: "Open a video file from the disk", icon: Orvane.Style.icons.Check.S, width: 120 }).button;
            compare(label(button).width, 120 - 32 - 24);
            verify(label(button).truncated);
            compare(icon(button).width, 16);
            compare(xIn(label(button), button) - xIn(icon(button), button), 24);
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
            const button = makeRow({ text: "Delete", icon: Orvane.Style.icons.Check.S, status: data.status }).button;
            compare(plate(button).color, Qt.color(data.color));
            compare(plate(button).border.color, Qt.color(data.color));
            compare(label(button).color, Qt.color(Orvane.Style.ds4.figure.inverted));
            compare(icon(button).color, Qt.color(Orvane.Style.ds4.figure.inverted));
        }

        function test_clicks_of_both_buttons_data() {
            return [
                { tag: "left", button: Qt.LeftButton },
                { tag: "right", button: Qt.RightButton }
            ];
        }

        function test_clicks_of_both_buttons(data) {
            const row = makeRow({ text: "Open" });
            const clicked = window.signalSpy(row.button, "clicked");
            const pressed = window.signalSpy(row.button, "pressed");
            const released = window.signalSpy(row.button, "released");
            mouseClick(row.button, 10, 20, data.button);
            compare(clicked.count, 1);
            compare(clicked.signalArguments[0][0].button, data.button);
            compare(pressed.count, 1);
            compare(released.count, 1);
            compare(row.clicks, 0);
        }

        function test_opacity_by_pointer() {
            const button = makeRow({ text: "Open" }).button;
            mouseMove(button, 10, 20);
            compare(plate(button).opacity, Orvane.Style.hoveredOpacity);
            mousePress(button, 10, 20);
            compare(plate(button).opacity, Orvane.Style.disabledOpacity, "pressed wins over hovered");
            button.isLoading = true;
            compare(plate(button).opacity, 1, "loading ends the press look");
            mouseRelease(button, 10, 20);
            mouseMove(window, 700, 500);
            button.isLoading = false;
            compare(plate(button).opacity, 1);
        }

        function test_loading_button() {
            const row = makeRow({ text: "Open", icon: Orvane.Style.icons.Check.S, isLoading: true });
            const button = row.button;
            const signals = ["clicked", "pressed", "released"].map(name => window.signalSpy(button, name));
            const spinner = window.findNamed(button, "open_spinner");
            settle(button);
            verify(spinner && spinner.visible);
            compare(spinner.width, 24);
            verify(!icon(button).visible);
            verify(xIn(spinner, button) < xIn(label(button), button), "the spinner stands before the label");
            compare(plate(button).color, Qt.color(Orvane.Style.ds4.figure.transparent));
            compare(label(button).color, Qt.color(Orvane.Style.ds4.figure.secondary));
            const mouseArea = findChild(button, "buttonArea");
            compare(mouseArea.cursorShape, Qt.PointingHandCursor);
            mouseMove(button, 10, 20);
            compare(plate(button).opacity, 1);
            mouseClick(button, 10, 20);
            mouseClick(button, 10, 20, Qt.RightButton);
            mouseMove(window, 700, 500);
            for (const signal of signals)
                compare(signal.count, 0, signal.signalName);
            compare(row.clicks, 0);
            button.Accessible.pressAction();
            compare(signals[0].count, 0, "the accessibility press clicks no loading button");
            button.isLoading = false;
            button.Accessible.pressAction();
            compare(signals[0].count, 1);
            compare(signals[0].signalArguments[0][0], true);
            verify(!window.findNamed(button, "open_spinner"));
            verify(icon(button).visible);
        }

        function test_disabled_button() {
            const row = makeRow({ text: "Open", isEnabled: false });
            const button = row.button;
            const signals = ["clicked", "pressed", "released"].map(name => window.signalSpy(button, name));
            compare(plate(button).opacity, Orvane.Style.disabledOpacity);
            mouseMove(button, 10, 20);
            verify(!button.isHovered);
            mouseClick(button, 10, 20);
            mouseMove(window, 700, 500);
            for (const signal of signals)
                compare(signal.count, 0, signal.signalName);
            compare(row.clicks, 0, "the press falls on the control's own area");
            verify(!button.Accessible.checkable, "unreachable while disabled");
            button.Accessible.pressAction();
            compare(signals[0].count, 0, "the accessibility press clicks no disabled button");
        }

        function test_accessible_names() {
            const button = makeRow({ text: "Open", icon: Orvane.Style.icons.Check.S }).button;
            compare(button.Accessible.role, Accessible.Button);
            compare(button.Accessible.name, "Open");
            compare(label(button).Accessible.description, "", "its text reads once");
            verify(icon(button).Accessible.ignored, "the picture only decorates");
        }
    }
}
