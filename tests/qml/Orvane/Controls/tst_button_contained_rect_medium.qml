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
            OrvaneControls.ButtonContainedRectMedium {
                id: button
                accessiblePrefix: "play"
            }
        }
    }

    TestCase {
        name: "ButtonContainedRectMedium"
        when: windowShown

        function makeRow(properties) {
            const row = createTemporaryObject(rowComponent, window);
            for (const name in properties)
                row.button[name] = properties[name];
            // The row layout sizes itself when it is polished, before the next frame.
            const layout = icon(row.button).parent;
            waitForItemPolished(layout);
            return row;
        }

        function plate(button) {
            return window.findNamed(button, "play_button_contained_rect_medium_area");
        }

        function icon(button) {
            return window.findNamed(button, "play_button_contained_rect_medium_icon");
        }

        function label(button) {
            return window.findNamed(button, "play_button_contained_rect_medium_text");
        }

        function xIn(item, button) {
            return item.mapToItem(button, 0, 0).x;
        }

        function test_size_follows_the_content_data() {
            return [
                { tag: "icon only", icon: Orvane.Style.icons.Start.M, text: "" },
                { tag: "label only", icon: "", text: "1.5X" },
                { tag: "icon and label", icon: Orvane.Style.icons.Start.M, text: "Play" },
                { tag: "neither", icon: "", text: "" }
            ];
        }

        function test_size_follows_the_content(data) {
            const button = makeRow({ icon: data.icon, text: data.text }).button;
            const hasIcon = data.icon !== "";
            const hasText = data.text !== "";
            const labelWidth = hasText ? label(button).implicitWidth : 0;
            const expected = Math.trunc((hasIcon ? 24 : 0) + (hasIcon && hasText ? 8 : 0) + labelWidth + 24);
            compare(button.width, expected);
            compare(button.height, 36);
            compare(icon(button).visible, hasIcon);
            compare(label(button).visible, hasText);
            if (hasIcon && !hasText) {
                compare(xIn(icon(button), button), 12, "the icon is centred");
                compare(icon(button).mapToItem(button, 0, 0).y, 6);
            }
            if (hasText && !hasIcon)
                fuzzyCompare(xIn(label(button), button) + label(button).width / 2, button.width / 2, 0.5);
        }

        function test_label_before_icon() {
            const button = makeRow({ icon: Orvane.Style.icons.Info.M, text: "Info", isIconLeft: false }).button;
            const labelX = xIn(label(button), button);
            const iconX = xIn(icon(button), button);
            fuzzyCompare(labelX, 12, 1);
            fuzzyCompare(iconX, labelX + label(button).width + 8, 0.01);
            fuzzyCompare(button.width - (iconX + 24), 12, 1);
        }

        function test_hover_look_data() {
            return [
                { tag: "inactive", isActive: false, plate: Orvane.Style.ds4.bg.highest, hoveredPlate: Orvane.Style.ds3.bg.lowest, content: Orvane.Style.ds4.special.white },
                { tag: "active", isActive: true, plate: Orvane.Style.ds4.figure.interactive, hoveredPlate: Orvane.Style.ds4.figure.interactive, content: Orvane.Style.ds4.special.black }
            ];
        }

        function test_hover_look(data) {
            const button = makeRow({ icon: Orvane.Style.icons.Pause.M, text: "Pause", isActive: data.isActive }).button;
            const entered = window.signalSpy(button, "entered");
            const exited = window.signalSpy(button, "exited");
            const content = icon(button).parent;
            compare(plate(button).color, Qt.color(data.plate));
            compare(icon(button).color, Qt.color(data.content));
            compare(label(button).color, Qt.color(data.content));
            mouseMove(button, 10, 10);
            verify(button.isHovered);
            compare(entered.count, 1);
            compare(plate(button).color, Qt.color(data.hoveredPlate));
            compare(content.opacity, Orvane.Style.hoveredOpacity);
            compare(plate(button).opacity, 1, "the plate itself is never dimmed");
            compare(label(button).color, Qt.color(data.content));
            mouseMove(window, 700, 500);
            compare(exited.count, 1);
            compare(plate(button).color, Qt.color(data.plate));
            compare(content.opacity, 1);
        }

        function test_status_changes_nothing_data() {
            return [
                { tag: "SPECIAL_WHITE, the speed button's", status: Orvane.Style.ds4.status.SPECIAL_WHITE },
                { tag: "ATTENTION", status: Orvane.Style.ds4.status.ATTENTION },
                { tag: "unknown code 99", status: 99 }
            ];
        }

        function test_status_changes_nothing(data) {
            const button = makeRow({ icon: Orvane.Style.icons.Info.M, text: "1X", status: data.status }).button;
            compare(plate(button).color, Qt.color(Orvane.Style.ds4.bg.highest));
            compare(icon(button).color, Qt.color(Orvane.Style.ds4.special.white));
            compare(label(button).color, Qt.color(Orvane.Style.ds4.special.white));
        }

        function test_press_changes_nothing_in_the_look() {
            const button = makeRow({ icon: Orvane.Style.icons.Pause.M }).button;
            const pressed = window.signalSpy(button, "pressed");
            const released = window.signalSpy(button, "released");
            mouseMove(window, 700, 500);
            mousePress(button, 10, 10);
            verify(button.isPressed);
            compare(pressed.count, 1);
            compare(pressed.signalArguments[0][0].button, Qt.LeftButton);
            compare(plate(button).color, Qt.color(Orvane.Style.ds3.bg.lowest), "hovered, not pressed");
            mouseRelease(button, 10, 10);
            verify(!button.isPressed);
            compare(released.count, 1);
        }

        function test_every_click_of_a_double_click_counts() {
            const row = makeRow({ icon: Orvane.Style.icons.Prev.M });
            const clicked = window.signalSpy(row.button, "clicked");
            mouseDoubleClickSequence(row.button, 10, 10);
            compare(clicked.count, 2);
            compare(row.clicks, 0);
        }

        function test_mouse_buttons_data() {
            return [
                { tag: "right click with the default buttons", accepted: Qt.LeftButton, button: Qt.RightButton, emitted: 0, reachesRow: 1 },
                { tag: "right click when accepted", accepted: Qt.LeftButton | Qt.RightButton, button: Qt.RightButton, emitted: 1, reachesRow: 0 },
                { tag: "left click", accepted: Qt.LeftButton, button: Qt.LeftButton, emitted: 1, reachesRow: 0 }
            ];
        }

        function test_mouse_buttons(data) {
            const row = makeRow({ icon: Orvane.Style.icons.Next.M, acceptedMouseButtons: data.accepted });
            const clicked = window.signalSpy(row.button, "clicked");
            const pressed = window.signalSpy(row.button, "pressed");
            mouseClick(row.button, 10, 10, data.button);
            compare(clicked.count, data.emitted);
            compare(pressed.count, data.emitted);
            if (data.emitted)
                compare(pressed.signalArguments[0][0].button, data.button);
            compare(row.clicks, data.reachesRow);
        }

        function test_disabled_button() {
            const row = makeRow({ icon: Orvane.Style.icons.Info.M, isEnabled: false });
            const button = row.button;
            const signals = ["clicked", "pressed", "released", "entered", "exited"].map(name => window.signalSpy(button, name));
            compare(icon(button).parent.opacity, Orvane.Style.disabledOpacity);
            mouseMove(button, 10, 10);
            verify(!button.isHovered);
            compare(plate(button).color, Qt.color(Orvane.Style.ds4.bg.highest));
            compare(icon(button).parent.opacity, Orvane.Style.disabledOpacity);
            mouseClick(button, 10, 10);
            mouseMove(window, 700, 500);
            for (const signal of signals)
                compare(signal.count, 0, signal.signalName);
            compare(row.clicks, 0, "the click does not reach the row");
        }

        function test_becoming_disabled_under_the_pointer_drops_the_hover() {
            const button = makeRow({ icon: Orvane.Style.icons.Info.M }).button;
            mouseMove(button, 10, 10);
            verify(button.isHovered);
            button.isEnabled = false;
            verify(!button.isHovered);
            compare(plate(button).color, Qt.color(Orvane.Style.ds4.bg.highest));
            mouseMove(window, 700, 500);
        }

        function test_accessibility_press_data() {
            return [
                { tag: "enabled", isEnabled: true, isLoading: false, clicks: 1 },
                { tag: "disabled", isEnabled: false, isLoading: false, clicks: 0 },
                { tag: "loading, which the button does not read", isEnabled: true, isLoading: true, clicks: 1 }
            ];
        }

        function test_accessibility_press(data) {
            const button = makeRow({ icon: Orvane.Style.icons.Question.M, text: "Help", isEnabled: data.isEnabled, isLoading: data.isLoading }).button;
            const clicked = window.signalSpy(button, "clicked");
            compare(button.Accessible.role, Accessible.Button);
            compare(button.Accessible.name, "Help");
            compare(button.Accessible.checkable, data.isEnabled);
            button.Accessible.pressAction();
            compare(clicked.count, data.clicks, "as a click would");
            if (data.clicks > 0)
                compare(clicked.signalArguments[0][0], null);
            button.visible = false;
            verify(!button.Accessible.checkable);
            button.Accessible.pressAction();
            compare(clicked.count, data.clicks);
        }
    }
}
