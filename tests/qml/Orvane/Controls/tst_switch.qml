import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Controls as OrvaneControls
import ZelvarTest

TestHost {
    id: window

    // A settings row whose handler turns the switch over, as the library's switch row does.
    Component {
        id: rowComponent
        ClickableRow {
            property alias control: control
            property bool isChecked: false
            property bool flips: true
            OrvaneControls.Switch {
                id: control
                accessiblePrefix: "night"
                checked: parent.isChecked
                onToggled: {
                    if (parent.flips)
                        parent.isChecked = !parent.isChecked;
                }
            }
        }
    }

    Component {
        id: disabledParentComponent
        Item {
            property alias control: control
            width: 100
            height: 40
            enabled: false
            OrvaneControls.Switch { id: control; accessiblePrefix: "night" }
        }
    }

    TestCase {
        name: "Switch"
        when: windowShown

        function makeRow(properties) {
            return createTemporaryObject(rowComponent, window, properties);
        }

        function inner(control) {
            return window.findNamed(control, "night_switch");
        }

        function track(control) {
            return inner(control).indicator;
        }

        function knob(control) {
            return findChild(track(control), "knob");
        }

        function test_size_and_parts() {
            const control = makeRow({}).control;
            compare(control.width, 51);
            compare(control.height, 30);
            compare(track(control).mapToItem(control, 0, 0), Qt.point(0, 0));
            compare(track(control).radius, 15);
            compare(knob(control).width, 26);
            compare(knob(control).radius, 13);
            compare(knob(control).y, 2);
            compare(knob(control).x, 2);
            verify(!inner(control).enabled);
        }

        function test_click_only_asks_to_toggle() {
            const row = makeRow({ flips: false });
            const toggled = window.signalSpy(row.control, "toggled");
            mouseClick(row.control);
            compare(toggled.count, 1);
            verify(!row.control.checked, "the user decides");
            compare(row.clicks, 0);
        }

        function test_knob_slides_when_the_user_turns_it_over() {
            const row = makeRow({});
            mouseClick(row.control);
            verify(row.control.checked);
            verify(knob(row.control).x < 23, "slides, not jumps");
            tryCompare(knob(row.control), "x", 23, 500);
            tryCompare(knob(row.control), "color", Qt.color(Orvane.Style.ds4.figure.interactive), 500);
        }

        function test_double_click_toggles_once() {
            const row = makeRow({ flips: false });
            const toggled = window.signalSpy(row.control, "toggled");
            mouseDoubleClickSequence(row.control);
            compare(toggled.count, 1);
        }

        function test_clicks_that_do_not_toggle_data() {
            return [
                { tag: "loading", isLoading: true, isEnabled: true, button: Qt.LeftButton, reachesRow: 0 },
                { tag: "disabled", isLoading: false, isEnabled: false, button: Qt.LeftButton, reachesRow: 0 },
                { tag: "right button", isLoading: false, isEnabled: true, button: Qt.RightButton, reachesRow: 1 },
                { tag: "middle button", isLoading: false, isEnabled: true, button: Qt.MiddleButton, reachesRow: 0 }
            ];
        }

        function test_clicks_that_do_not_toggle(data) {
            const row = makeRow({});
            row.control.isLoading = data.isLoading;
            row.control.isEnabled = data.isEnabled;
            const toggled = window.signalSpy(row.control, "toggled");
            mouseClick(row.control, 25, 15, data.button);
            compare(toggled.count, 0);
            compare(row.clicks, data.reachesRow);
            const area = findChild(row.control, "area");
            compare(area.cursorShape, data.isLoading || !data.isEnabled ? Qt.ArrowCursor : Qt.PointingHandCursor);
        }

        function test_colours_data() {
            const status = Orvane.Style.ds4.status;
            return [
                { tag: "on, ATTENTION", checked: true, status: status.ATTENTION, track: Orvane.Style.ds4.figure.attention, knob: Orvane.Style.ds4.special.knob, x: 23 },
                { tag: "on, DEFAULT", checked: true, status: status.DEFAULT, track: Orvane.Style.ds4.bg.low, knob: Orvane.Style.ds4.figure.interactive, x: 23 },
                { tag: "on, WARNING", checked: true, status: status.WARNING, track: Orvane.Style.ds4.bg.low, knob: Orvane.Style.ds4.figure.interactive, x: 23 },
                { tag: "off, DEFAULT", checked: false, status: status.DEFAULT, track: Orvane.Style.ds4.special.hole, knob: Orvane.Style.ds4.special.knob, x: 2 },
                { tag: "off, ATTENTION", checked: false, status: status.ATTENTION, track: Orvane.Style.ds4.special.hole, knob: Orvane.Style.ds4.special.knob, x: 2 }
            ];
        }

        function test_colours(data) {
            const row = makeRow({ isChecked: data.checked });
            row.control.status = data.status;
            const control = row.control;
            compare(control.backgroundColor, data.track);
            compare(control.knobColor, data.knob);
            compare(track(control).color, Qt.color(data.track));
            tryCompare(knob(control), "color", Qt.color(data.knob), 500);
            compare(knob(control).x, data.x, "created in place, not animated");
        }

        function test_status_change_recolours_the_knob_in_time() {
            const row = makeRow({ isChecked: true });
            const control = row.control;
            control.status = Orvane.Style.ds4.status.ATTENTION;
            compare(track(control).color, Qt.color(Orvane.Style.ds4.figure.attention), "the track at once");
            tryCompare(knob(control), "color", Qt.color(Orvane.Style.ds4.special.knob), 500);
            control.status = Orvane.Style.ds4.status.DEFAULT;
            compare(track(control).color, Qt.color(Orvane.Style.ds4.bg.low));
            verify(!Qt.colorEqual(knob(control).color, Orvane.Style.ds4.figure.interactive), "the knob in 100 ms");
            tryCompare(knob(control), "color", Qt.color(Orvane.Style.ds4.figure.interactive), 500);
        }

        function test_loading_shows_only_the_spinner() {
            const control = makeRow({}).control;
            const switchPart = inner(control);
            control.isLoading = true;
            verify(!switchPart.visible);
            verify(switchPart.Accessible.ignored);
            const spinner = window.findNamed(control, "night_spinner");
            compare(spinner.width, 24);
            compare(spinner.mapToItem(control, 0, 0), Qt.point(14, 3));
            control.isLoading = false;
            verify(switchPart.visible);
            verify(!window.findNamed(control, "night_spinner"));
        }

        function test_accessibility_toggle() {
            const row = makeRow({ flips: false });
            const control = row.control;
            const toggled = window.signalSpy(control, "toggled");
            compare(inner(control).Accessible.role, Accessible.CheckBox);
            control.isEnabled = false;
            verify(inner(control).Accessible.checkable, "isEnabled does not enter it");
            inner(control).Accessible.toggleAction();
            compare(toggled.count, 1);
            const holder = createTemporaryObject(disabledParentComponent, window);
            const hidden = window.signalSpy(holder.control, "toggled");
            verify(!inner(holder.control).Accessible.checkable);
            inner(holder.control).Accessible.toggleAction();
            compare(hidden.count, 0);
        }
    }

    // Run by the pixel test under Xvfb; the software renderer draws no layers.
    TestCase {
        name: "SwitchPixels"
        when: windowShown

        function test_disabled_switch_is_dimmed_as_one_picture() {
            if (Qt.platform.pluginName === "offscreen")
                skip("layers draw nothing in the software renderer: run under Xvfb");
            const row = createTemporaryObject(rowComponent, window, { isChecked: true });
            const control = row.control;
            const switchPart = window.findNamed(control, "night_switch");
            control.isEnabled = false;
            compare(switchPart.opacity, Orvane.Style.disabledOpacity);
            verify(switchPart.layer.enabled);
            // The knob at 0.3 over the row's grey; the track does not show through it.
            const shot = grabImage(row);
            const pixel = shot.pixel(36, 15);
            const expected = Qt.rgba((0.3 * 0x5a + 0.7 * 0x80) / 255, (0.3 * 0xe4 + 0.7 * 0x80) / 255, (0.3 * 0xaf + 0.7 * 0x80) / 255, 1);
            for (const channel of ["r", "g", "b"])
                fuzzyCompare(pixel[channel], expected[channel], 4 / 255, channel + ": " + pixel);
        }
    }
}
