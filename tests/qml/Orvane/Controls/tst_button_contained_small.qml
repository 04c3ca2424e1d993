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
            OrvaneControls.ButtonContainedSmall {
                id: button
                accessiblePrefix: "add"
            }
        }
    }

    TestCase {
        name: "ButtonContainedSmall"
        when: windowShown

        function makeRow(properties) {
            const row = createTemporaryObject(rowComponent, window);
            for (const name in properties)
                row.button[name] = properties[name];
            waitForItemPolished(content(row.button));
            return row;
        }

        function plate(button) {
            return window.findNamed(button, "add_button_contained_small_area");
        }

        function content(button) {
            return findChild(plate(button), "layout");
        }

        function icon(button) {
            return window.findNamed(button, "add_button_contained_small_icon");
        }

        function label(button) {
            return window.findNamed(button, "add_button_contained_small_text");
        }

        function centreIn(item, button) {
            return item.mapToItem(button, item.width / 2, item.height / 2);
        }

        function test_size_data() {
            return [
                { tag: "icon only", icon: Orvane.Style.icons.Plus.S, text: "" },
                { tag: "short label", icon: "", text: "+" },
                { tag: "long label", icon: "", text: "Add a camera" },
                { tag: "icon and label", icon: Orvane.Style.icons.Burger.M, text: "Add a camera" },
                { tag: "neither", icon: "", text: "" }
            ];
        }

        function test_size(data) {
            const button = makeRow({ icon: data.icon, text: data.text }).button;
            const hasIcon = data.icon !== "";
            const hasText = data.text !== "";
            const cell = hasText ? Math.max(label(button).implicitWidth, 24) : 0;
            const expected = hasIcon || hasText ? 32 + (hasIcon ? 24 : 0) + (hasIcon && hasText ? 8 : 0) + cell : 0;
            fuzzyCompare(button.width, expected, 1, "the layout rounds up to whole pixels");
            compare(button.height, 56);
            compare(plate(button).radius, 16);
            if (hasIcon && !hasText)
                compare(centreIn(icon(button), button), Qt.point(28, 28));
            if (hasText && !hasIcon)
                fuzzyCompare(centreIn(label(button), button).x, button.width / 2, 1);
        }

        function test_stretched_plate_keeps_the_content_at_its_left() {
            const button = makeRow({ icon: Orvane.Style.icons.Burger.M, width: 300 }).button;
            compare(plate(button).width, 300);
            compare(content(button).width, 56);
            compare(centreIn(icon(button), button), Qt.point(28, 28));
        }

        function test_status_colours_data() {
            const figure = Orvane.Style.ds4.figure;
            const status = Orvane.Style.ds4.status;
            return [
                { tag: "DEFAULT", status: status.DEFAULT, plate: Orvane.Style.ds4.bg.highest, hoveredPlate: Orvane.Style.ds4.bg.lowest, content: figure.contrast },
                { tag: "ATTENTION", status: status.ATTENTION, plate: figure.attention, hoveredPlate: figure.attention, content: figure.inverted },
                { tag: "SECONDARY", status: status.SECONDARY, plate: Orvane.Style.ds4.bg.lowest, hoveredPlate: Orvane.Style.ds4.bg.lowest, content: Orvane.Style.ds4.special.white },
                { tag: "TRANSLUCENT", status: status.TRANSLUCENT, plate: Orvane.Style.ds4.bg.overlay, hoveredPlate: Orvane.Style.ds4.bg.overlay, content: Orvane.Style.ds4.special.white },
                { tag: "POSITIVE is drawn as DEFAULT", status: status.POSITIVE, plate: Orvane.Style.ds4.bg.highest, hoveredPlate: Orvane.Style.ds4.bg.lowest, content: figure.contrast }
            ];
        }

        function test_status_colours(data) {
            const button = makeRow({ icon: Orvane.Style.icons.Burger.M, text: "Sort", status: data.status }).button;
            compare(plate(button).color, Qt.color(data.plate));
            compare(icon(button).color, Qt.color(data.content));
            compare(label(button).color, Qt.color(data.content));
            mouseMove(button, 10, 10);
            compare(plate(button).color, Qt.color(data.hoveredPlate));
            compare(content(button).opacity, Orvane.Style.hoveredOpacity);
            compare(plate(button).opacity, 1);
            mouseMove(window, 700, 500);
            compare(plate(button).color, Qt.color(data.plate));
            compare(content(button).opacity, 1);
        }

        function test_signals_also_while_loading_data() {
            return [
                { tag: "left", button: Qt.LeftButton, isLoading: false },
                { tag: "right", button: Qt.RightButton, isLoading: false },
                { tag: "left while loading", button: Qt.LeftButton, isLoading: true }
            ];
        }

        function test_signals_also_while_loading(data) {
            const row = makeRow({ text: "Sort", isLoading: data.isLoading });
            const button = row.button;
            const signals = ["clicked", "pressed", "released", "entered", "exited"].map(name => window.signalSpy(button, name));
            mouseMove(button, 10, 10);
            mousePress(button, 10, 10, data.button);
            compare(content(button).opacity, Orvane.Style.hoveredOpacity, "no pressed look of its own");
            mouseRelease(button, 10, 10, data.button);
            mouseMove(window, 700, 500);
            for (const signal of signals)
                compare(signal.count, 1, signal.signalName);
            compare(signals[0].signalArguments[0][0].button, data.button);
            compare(row.clicks, 0);
        }

        function test_disabled_button() {
            const row = makeRow({ icon: Orvane.Style.icons.Burger.M, text: "Sort", isEnabled: false });
            const button = row.button;
            const signals = ["clicked", "pressed", "released", "entered", "exited"].map(name => window.signalSpy(button, name));
            compare(content(button).opacity, Orvane.Style.disabledOpacity);
            compare(plate(button).opacity, 1);
            mouseMove(button, 10, 10);
            verify(!button.isHovered);
            compare(plate(button).color, Qt.color(Orvane.Style.ds4.bg.highest));
            mouseClick(button, 10, 10);
            mouseMove(window, 700, 500);
            for (const signal of signals)
                compare(signal.count, 0, signal.signalName);
            compare(row.clicks, 0);
            button.Accessible.pressAction();
            compare(signals[0].count, 0, "the accessibility press clicks no disabled button");
            button.isEnabled = true;
            button.Accessible.pressAction();
            compare(signals[0].count, 1);
            compare(signals[0].signalArguments[0][0], true);
        }
    }
}
