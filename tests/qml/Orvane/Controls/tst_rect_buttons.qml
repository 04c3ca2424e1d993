import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Controls as OrvaneControls
import ZelvarTest

TestHost {
    id: window

    Component {
        id: containedRow
        ClickableRow {
            property alias button: button
            OrvaneControls.ButtonContainedRect { id: button; accessiblePrefix: "export" }
        }
    }

    Component {
        id: textRow
        ClickableRow {
            property alias button: button
            OrvaneControls.ButtonTextRect { id: button; accessiblePrefix: "export" }
        }
    }

    TestCase {
        name: "RectButtons"
        when: windowShown

        readonly property string longText: "Export every recording of the selected day"

        function makeRow(component, properties) {
            const row = createTemporaryObject(component, window);
            for (const name in properties)
                row.button[name] = properties[name];
            settle(row.button);
            return row;
        }

        // The content row places its parts when it is polished, before the next frame.
        function settle(button) {
            waitForItemPolished(label(button).parent.parent);
        }

        function face(button) {
            // The text button's area carries its prefix alone.
            return window.findNamed(button, button.accessiblePrefix + (button.showPress === undefined ? "" : "_button_area"));
        }

        function icon(button) {
            return window.findNamed(button, "export_button_icon");
        }

        function label(button) {
            return window.findNamed(button, "export_button_text");
        }

        function xIn(item, button) {
            return item.mapToItem(button, 0, 0).x;
        }

        function test_width_rule_data() {
            return [
                { tag: "contained, text", component: containedRow, icon: false, text: true, loading: false, extra: 32 },
                { tag: "contained, icon and text", component: containedRow, icon: true, text: true, loading: false, extra: 56 },
                { tag: "contained, icon alone has no gap", component: containedRow, icon: true, text: false, loading: false, extra: 48 },
                { tag: "contained, neither", component: containedRow, icon: false, text: false, loading: false, extra: 32 },
                { tag: "contained, loading hides the icon", component: containedRow, icon: true, text: true, loading: true, extra: 32 },
                { tag: "text, text", component: textRow, icon: false, text: true, loading: false, extra: 32 },
                { tag: "text, icon and text", component: textRow, icon: true, text: true, loading: false, extra: 56 },
                { tag: "text, icon alone keeps its gap", component: textRow, icon: true, text: false, loading: false, extra: 56 },
                { tag: "text, neither", component: textRow, icon: false, text: false, loading: false, extra: 32 },
                { tag: "text, loading hides the icon", component: textRow, icon: true, text: false, loading: true, extra: 32 }
            ];
        }

        function test_width_rule(data) {
            const button = makeRow(data.component, {
                icon: data.icon ? Orvane.Style.icons.Download.S : "", text: data.text ? "Export" : "", isLoading: data.loading
            }).button;
            const textWidth = data.text ? label(button).implicitWidth : 0;
            compare(button.height, 36);
            compare(button.width, textWidth + data.extra);
            compare(icon(button).visible, data.icon && !data.loading);
            if (data.icon && !data.text && !data.loading)
                compare(xIn(icon(button), button), (button.width - 16) / 2, "a lone icon is centred");
        }

        function test_icon_side_data() {
            return [
                { tag: "contained", component: containedRow },
                { tag: "text", component: textRow }
            ];
        }

        function test_icon_side(data) {
            const button = makeRow(data.component, { icon: Orvane.Style.icons.Download.S, text: "Export" }).button;
            const width = button.width;
            compare(xIn(icon(button), button), 16);
            compare(xIn(label(button), button), 16 + 16 + 8);
            button.isIconLeft = false;
            settle(button);
            compare(button.width, width);
            compare(xIn(label(button), button), 16);
            compare(xIn(icon(button), button), 16 + label(button).width + 8);
        }

        function test_user_width_data() {
            return [
                { tag: "contained, narrow", component: containedRow, width: 100, text: longText, box: 44, elided: true },
                { tag: "contained, wide", component: containedRow, width: 300, text: "Export", box: -1, elided: false },
                { tag: "text, narrow", component: textRow, width: 100, text: longText, box: 44, elided: true },
                { tag: "text, wide", component: textRow, width: 300, text: "Export", box: -1, elided: false },
                { tag: "text, no room at all", component: textRow, width: 30, text: longText, box: 0, elided: true }
            ];
        }

        function test_user_width(data) {
            const button = makeRow(data.component, { icon: Orvane.Style.icons.Download.S, text: data.text, width: data.width }).button;
            const box = label(button).parent;
            compare(box.width, data.box < 0 ? label(button).implicitWidth : data.box);
            if (data.box !== 0)
                compare(label(button).truncated, data.elided);
            if (!data.elided) {
                const left = xIn(icon(button), button);
                fuzzyCompare(left, data.width - (xIn(label(button), button) + label(button).width), 1, "centred");
            }
        }

        function test_text_change_resizes() {
            const button = makeRow(containedRow, { text: "Export" }).button;
            const before = button.width;
            button.text = longText;
            verify(button.width > before + 100);
            compare(button.width, label(button).implicitWidth + 32);
        }

        function test_status_colours_data() {
            const figure = Orvane.Style.ds4.figure;
            const special = Orvane.Style.ds4.special;
            const status = Orvane.Style.ds4.status;
            const rows = [];
            const contained = [
                ["DEFAULT", status.DEFAULT, figure.interactive], ["SECONDARY", status.SECONDARY, figure.nonessential],
                ["WARNING", status.WARNING, figure.warningContrast], ["ATTENTION", status.ATTENTION, figure.attention],
                ["SPECIAL_NIGHT_MODE", status.SPECIAL_NIGHT_MODE, special.nightMode],
                ["SPECIAL_DISARMED", status.SPECIAL_DISARMED, special.disarmed], ["SPECIAL_ARMED", status.SPECIAL_ARMED, special.armed],
                ["POSITIVE", status.POSITIVE, figure.interactive], ["NOT_IMPORTANT", status.NOT_IMPORTANT, figure.interactive],
                ["SPECIAL_WHITE", status.SPECIAL_WHITE, figure.interactive], ["no value", undefined, figure.interactive]
            ];
            const text = [
                ["DEFAULT", status.DEFAULT, figure.interactive], ["SECONDARY", status.SECONDARY, figure.base],
                ["WARNING", status.WARNING, figure.warningContrast], ["ATTENTION", status.ATTENTION, figure.attention],
                ["NOT_IMPORTANT", status.NOT_IMPORTANT, figure.secondary], ["SPECIAL_NIGHT_MODE", status.SPECIAL_NIGHT_MODE, special.nightMode],
                ["SPECIAL_DISARMED", status.SPECIAL_DISARMED, special.disarmed], ["SPECIAL_WHITE", status.SPECIAL_WHITE, special.white],
                ["SPECIAL_ARMED", status.SPECIAL_ARMED, special.armed], ["POSITIVE", status.POSITIVE, figure.interactive],
                ["INFO", status.INFO, figure.interactive]
            ];
            for (const [name, code, color] of contained)
                rows.push({ tag: "contained, " + name, component: containedRow, status: code, color: color });
            for (const [name, code, color] of text)
                rows.push({ tag: "text, " + name, component: textRow, status: code, color: color });
            return rows;
        }

        function test_status_colours(data) {
            const button = makeRow(data.component, { icon: Orvane.Style.icons.Download.S, text: "Export", status: data.status }).button;
            compare(button.statusColor, Qt.color(data.color));
            compare(label(button).color, Qt.color(data.color));
            compare(icon(button).color, Qt.color(data.color));
            if (data.component === containedRow)
                compare(face(button).color, Qt.color(Orvane.Style.ds4.bg.highest), "the plate never takes the status colour");
        }

        function test_pressed_look_data() {
            return [
                { tag: "contained", component: containedRow, property: "color", idle: Qt.color(Orvane.Style.ds4.bg.highest), held: Qt.color(Orvane.Style.ds4.bg.lowest) },
                { tag: "text", component: textRow, property: "opacity", idle: 1, held: Orvane.Style.hoveredOpacity }
            ];
        }

        function test_pressed_look(data) {
            const row = makeRow(data.component, { text: "Export" });
            const button = row.button;
            const pressed = window.signalSpy(button, "pressed");
            const clicked = window.signalSpy(button, "clicked");
            mouseMove(button, 10, 10);
            compare(face(button)[data.property], data.idle, "hovering changes nothing");
            mousePress(button, 10, 10);
            compare(face(button)[data.property], data.held);
            mouseMove(row, 300, 80);
            compare(face(button)[data.property], data.held, "also while dragged outside");
            mouseRelease(row, 300, 80);
            compare(face(button)[data.property], data.idle);
            compare(pressed.count, 1);
            compare(clicked.count, 0, "released outside");
            mouseDoubleClickSequence(button, 10, 10);
            compare(pressed.count, 3);
            compare(clicked.count, 2);
            compare(row.clicks, 0);
        }

        function test_right_button_data() {
            return [
                { tag: "contained", component: containedRow, both: false },
                { tag: "text", component: textRow, both: false },
                { tag: "text accepting both buttons", component: textRow, both: true }
            ];
        }

        function test_right_button(data) {
            const row = makeRow(data.component, { text: "Export" });
            const button = row.button;
            if (data.both)
                button.mouseArea.acceptedButtons = Qt.LeftButton | Qt.RightButton;
            const pressed = window.signalSpy(button, "pressed");
            const clicked = window.signalSpy(button, "clicked");
            mousePress(button, 10, 10, Qt.RightButton);
            if (data.both)
                compare(face(button).opacity, Orvane.Style.hoveredOpacity);
            else if (data.component === containedRow)
                compare(face(button).color, Qt.color(Orvane.Style.ds4.bg.highest));
            mouseRelease(button, 10, 10, Qt.RightButton);
            compare(pressed.count, data.both ? 1 : 0);
            compare(clicked.count, data.both ? 1 : 0);
            compare(row.clicks, data.both ? 0 : 1);
        }

        function test_plate_colour_animation() {
            const button = makeRow(containedRow, { text: "Export", animationDuration: 150.7 }).button;
            mousePress(button, 10, 10);
            verify(!Qt.colorEqual(face(button).color, Orvane.Style.ds4.bg.lowest), "fades, not at once");
            tryCompare(face(button), "color", Qt.color(Orvane.Style.ds4.bg.lowest), 1000);
            mouseRelease(button, 10, 10);
            verify(!Qt.colorEqual(face(button).color, Orvane.Style.ds4.bg.highest));
            tryCompare(face(button), "color", Qt.color(Orvane.Style.ds4.bg.highest), 1000);
        }

        function test_owner_drives_the_pressed_look() {
            const button = makeRow(containedRow, { text: "Export", disableClickColorChange: true }).button;
            const pressed = window.signalSpy(button, "pressed");
            const clicked = window.signalSpy(button, "clicked");
            mousePress(button, 10, 10);
            compare(face(button).color, Qt.color(Orvane.Style.ds4.bg.highest));
            mouseRelease(button, 10, 10);
            compare(pressed.count, 1);
            compare(clicked.count, 1);
            button.showPress = true;
            compare(face(button).color, Qt.color(Orvane.Style.ds4.bg.lowest));
        }

        function test_inert_states_data() {
            return [
                { tag: "contained, loading", component: containedRow, isLoading: true, isEnabled: true },
                { tag: "contained, disabled", component: containedRow, isLoading: false, isEnabled: false },
                { tag: "text, loading", component: textRow, isLoading: true, isEnabled: true },
                { tag: "text, disabled", component: textRow, isLoading: false, isEnabled: false }
            ];
        }

        function test_inert_states(data) {
            const row = makeRow(data.component, { icon: Orvane.Style.icons.Download.S, text: "Export", isLoading: data.isLoading, isEnabled: data.isEnabled });
            const button = row.button;
            const names = data.component === textRow ? ["pressed", "clicked", "entered", "exited"] : ["pressed", "clicked"];
            const signals = names.map(name => window.signalSpy(button, name));
            const mouseArea = findChild(button, "buttonArea");
            compare(mouseArea.cursorShape, Qt.ArrowCursor);
            compare(face(button).opacity, data.isEnabled ? 1 : Orvane.Style.disabledOpacity);
            compare(label(button).color, Qt.color(Orvane.Style.ds4.figure.interactive), "the text keeps its colour");
            mouseMove(button, 10, 10);
            mousePress(button, 10, 10);
            compare(face(button).opacity, data.isEnabled ? 1 : Orvane.Style.disabledOpacity);
            mouseRelease(button, 10, 10);
            mouseMove(window, 700, 500);
            for (const signal of signals)
                compare(signal.count, 0, signal.signalName);
            compare(row.clicks, 0);
            button.Accessible.pressAction();
            compare(signals[1].count, 0, "nor does the accessibility press");
            button.isLoading = false;
            button.isEnabled = true;
            button.Accessible.pressAction();
            compare(signals[1].count, 1);
            compare(mouseArea.cursorShape, Qt.PointingHandCursor);
            verify(icon(button).visible);
        }

        function test_text_button_hover_signals() {
            const button = makeRow(textRow, { text: "Export" }).button;
            const entered = window.signalSpy(button, "entered");
            const exited = window.signalSpy(button, "exited");
            mouseMove(button, 10, 10);
            compare(entered.count, 1);
            compare(face(button).opacity, 1);
            mouseMove(window, 700, 500);
            compare(exited.count, 1);
        }

        function test_accessible_names_data() {
            return [
                { tag: "contained", component: containedRow, name: "export_button_area" },
                { tag: "text", component: textRow, name: "export" }
            ];
        }

        function test_accessible_names(data) {
            const button = makeRow(data.component, { icon: Orvane.Style.icons.Download.S, text: "Export" }).button;
            compare(face(button).objectName, data.name);
            compare(button.Accessible.role, Accessible.Button);
            compare(button.Accessible.name, "Export");
            compare(label(button).Accessible.description, "", "its text reads once");
            verify(window.findNamed(button, "_text").Accessible.ignored, "the measuring text is hidden");
            button.visible = false;
            verify(!button.Accessible.checkable);
        }
    }
}
