import QtQuick
import QtQuick.Window
import QtTest
import Orvane as Orvane
import Orvane.Controls as OrvaneControls
import ZelvarTest

TestHost {
    id: window

    // A camera's control store: it records every command it is given.
    component CameraStore: QtObject {
        property bool canPantilt: true
        property bool canFocus: true
        property bool haveHomePosition: true
        property var calls: []

        function record(call) {
            calls = calls.concat([call]);
        }
        function pantilt(x, y) { record("pantilt " + x + " " + y); }
        function zoom(speed) { record("zoom " + speed); }
        function focus(speed) { record("focus " + speed); }
        function stop() { record("stop"); }
        function goHome() { record("goHome"); }
        function saveHome() { record("saveHome"); }
    }

    CameraStore { id: cameraStore }
    // Another camera, which a host may put in the first one's place.
    CameraStore { id: otherStore }

    // What the pad's host provides under this name.
    QtObject {
        id: ptzSidebar

        property var store: cameraStore
    }

    // Takes the activation from the test's window.
    Window {
        id: otherWindow
        width: 50
        height: 50
    }

    Item {
        id: host
        x: 100
        y: 300
        width: 400
        height: 200
    }

    Component {
        id: padComponent
        OrvaneControls.PtzExtended {
            width: 300
            store: cameraStore
        }
    }

    TestCase {
        name: "PtzExtended"
        when: windowShown

        function init() {
            cameraStore.canPantilt = true;
            cameraStore.canFocus = true;
            cameraStore.haveHomePosition = true;
            cameraStore.calls = [];
            otherStore.calls = [];
        }

        function makePad(properties) {
            return createTemporaryObject(padComponent, host, properties || {});
        }

        function button(item, icon) {
            if (item.icon !== undefined && item.icon.toString() === icon.toString())
                return item;
            for (let i = 0; i < item.children.length; ++i) {
                const found = button(item.children[i], icon);
                if (found)
                    return found;
            }
            return null;
        }

        function timerOf(pad) {
            return Array.from(pad.resources).find(child => child.speedUpTimeout !== undefined);
        }

        function test_layout() {
            const pad = makePad();
            compare(pad.height, 116);
            const grid = button(pad, Orvane.Style.icons.ChevronUpLeft.M).parent.parent;
            compare(Qt.size(grid.width, grid.height), Qt.size(152, 116));
            const home = button(pad, Orvane.Style.icons.Object.M);
            compare(home.mapToItem(pad, 0, 0), Qt.point(52, 40));
            compare(button(pad, Orvane.Style.icons.ChevronDownRight.M).mapToItem(pad, 0, 0), Qt.point(104, 80));
            compare(button(pad, Orvane.Style.icons.Zoom.M).mapToItem(pad, 0, 0), Qt.point(300 - 48, 0));
            compare(button(pad, Orvane.Style.icons.ZoomOut.M).mapToItem(pad, 0, 0), Qt.point(300 - 100, 0));
            compare(button(pad, Orvane.Style.icons.FocusFilled.M).mapToItem(pad, 0, 0), Qt.point(300 - 48, 80));
            compare(button(pad, Orvane.Style.icons.Focus.M).mapToItem(pad, 0, 0), Qt.point(300 - 100, 80));
        }

        function test_press_sends_at_once_and_release_stops_data() {
            return [
                { tag: "up left", icon: "ChevronUpLeft", first: "pantilt -1 1" },
                { tag: "up", icon: "ChevronUp", first: "pantilt 0 1" },
                { tag: "up right", icon: "ChevronUpRight", first: "pantilt 1 1" },
                { tag: "left", icon: "ChevronLeft", first: "pantilt -1 0" },
                { tag: "right", icon: "ChevronRight", first: "pantilt 1 0" },
                { tag: "down left", icon: "ChevronDownLeft", first: "pantilt -1 -1" },
                { tag: "down", icon: "ChevronDown", first: "pantilt 0 -1" },
                { tag: "down right", icon: "ChevronDownRight", first: "pantilt 1 -1" },
                { tag: "zoom out", icon: "ZoomOut", first: "zoom -1" },
                { tag: "zoom in", icon: "Zoom", first: "zoom 1" },
                { tag: "focus near", icon: "Focus", first: "focus -1" },
                { tag: "focus far", icon: "FocusFilled", first: "focus 1" }
            ];
        }

        function test_press_sends_at_once_and_release_stops(data) {
            const pad = makePad();
            const target = button(pad, Orvane.Style.icons[data.icon].M);
            mousePress(target);
            compare(cameraStore.calls, [data.first]);
            verify(timerOf(pad).running);
            mouseRelease(target);
            compare(cameraStore.calls, [data.first, "stop"]);
            verify(!timerOf(pad).running);
        }

        function test_each_tick_speeds_every_axis_up() {
            const pad = makePad();
            const timer = timerOf(pad);
            const upLeft = button(pad, Orvane.Style.icons.ChevronUpLeft.M);
            mousePress(upLeft);
            compare(timer.interval, 2000);
            timer.triggered();
            compare(timer.interval, 1000);
            timer.triggered();
            compare(cameraStore.calls, ["pantilt -1 1", "pantilt -2 2", "focus 0", "zoom 0", "pantilt -3 3", "focus 0", "zoom 0"]);
            mouseRelease(upLeft);
            compare(cameraStore.calls[cameraStore.calls.length - 1], "stop");
            compare(timer.interval, 2000);
            compare(timer.pantiltSpeed, Qt.point(0, 0));
            cameraStore.calls = [];
            const focusNear = button(pad, Orvane.Style.icons.Focus.M);
            mousePress(focusNear);
            timer.triggered();
            compare(cameraStore.calls, ["focus -1", "pantilt 0 0", "focus -2", "zoom 0"], "a second hold starts again at 1");
            mouseRelease(focusNear);
        }

        function test_held_zoom_steps_up_after_two_seconds() {
            const pad = makePad();
            const zoomIn = button(pad, Orvane.Style.icons.Zoom.M);
            mousePress(zoomIn);
            compare(cameraStore.calls, ["zoom 1"]);
            wait(1800);
            compare(cameraStore.calls, ["zoom 1"]);
            tryCompare(cameraStore, "calls", ["zoom 1", "pantilt 0 0", "focus 0", "zoom 2"], 1000);
            mouseRelease(zoomIn);
            compare(cameraStore.calls.length, 5);
        }

        function test_enabling_by_the_store_data() {
            return [
                { tag: "no focus", canPantilt: true, canFocus: false, home: true, pantilt: true, zoomAndFocus: false },
                { tag: "no pan-tilt", canPantilt: false, canFocus: true, home: true, pantilt: false, zoomAndFocus: true },
                { tag: "no home", canPantilt: true, canFocus: true, home: false, pantilt: true, zoomAndFocus: true }
            ];
        }

        function test_enabling_by_the_store(data) {
            cameraStore.canPantilt = data.canPantilt;
            cameraStore.canFocus = data.canFocus;
            cameraStore.haveHomePosition = data.home;
            const pad = makePad();
            for (const name of ["ChevronUp", "ChevronDownRight"])
                compare(button(pad, Orvane.Style.icons[name].M).isEnabled, data.pantilt, name);
            for (const name of ["Zoom", "ZoomOut", "Focus", "FocusFilled"])
                compare(button(pad, Orvane.Style.icons[name].M).isEnabled, data.zoomAndFocus, name);
            compare(button(pad, Orvane.Style.icons.Object.M).isEnabled, data.home);
            mouseClick(button(pad, Orvane.Style.icons.Zoom.M));
            mouseClick(button(pad, Orvane.Style.icons.ChevronUp.M));
            mouseClick(button(pad, Orvane.Style.icons.Object.M));
            mouseClick(button(pad, Orvane.Style.icons.Object.M), 10, 10, Qt.RightButton);
            const expected = [];
            if (data.zoomAndFocus)
                expected.push("zoom 1", "stop");
            if (data.pantilt)
                expected.push("pantilt 0 1", "stop");
            if (data.home)
                expected.push("goHome");
            compare(cameraStore.calls, expected);
        }

        function test_without_a_store_everything_is_disabled() {
            const pad = makePad({ store: undefined });
            for (const name of ["ChevronUp", "Object", "Zoom", "Focus"])
                verify(!button(pad, Orvane.Style.icons[name].M).isEnabled, name);
        }

        // However the press ends, the camera gets one stop, and a release after it sends nothing.
        function test_every_end_of_a_press_stops_the_camera_data() {
            return [
                { tag: "the pad hidden (the press cancelled)", end: pad => pad.visible = false },
                { tag: "the button disabled", end: () => cameraStore.canPantilt = false },
                { tag: "the window left", end: () => { otherWindow.show(); otherWindow.requestActivate(); }, active: true },
                { tag: "the pad destroyed", end: pad => pad.destroy(), destroyed: true },
                { tag: "the store replaced", end: pad => pad.store = otherStore },
                { tag: "the store cleared", end: pad => pad.store = undefined }
            ];
        }

        function test_every_end_of_a_press_stops_the_camera(data) {
            const pad = data.destroyed ? padComponent.createObject(host) : makePad();
            const up = button(pad, Orvane.Style.icons.ChevronUp.M);
            if (data.active) {
                window.Window.window.requestActivate();
                tryVerify(() => window.Window.window.active);
            }
            mousePress(up);
            data.end(pad);
            tryCompare(cameraStore, "calls", ["pantilt 0 1", "stop"]);
            if (data.destroyed)
                return;
            verify(!timerOf(pad).running);
            wait(0);
            mouseRelease(up);
            compare(cameraStore.calls, ["pantilt 0 1", "stop"]);
            compare(otherStore.calls, [], "another camera gets nothing of the press");
            if (data.active)
                otherWindow.close();
        }

        function test_home_button() {
            const pad = makePad();
            const home = button(pad, Orvane.Style.icons.Object.M);
            mousePress(home);
            compare(cameraStore.calls, ["goHome"]);
            mouseRelease(home);
            compare(cameraStore.calls, ["goHome"], "the release sends nothing");
            verify(!timerOf(pad).running);
        }

        function test_preset_sheet_saves_the_home_position() {
            const pad = makePad();
            const home = button(pad, Orvane.Style.icons.Object.M);
            mouseClick(home, 10, 10, Qt.RightButton);
            compare(cameraStore.calls, []);
            const grid = home.parent.parent;
            const sheet = grid.presetSheet;
            tryCompare(sheet, "opened", true);
            compare(Qt.point(sheet.x, sheet.y), Qt.point(52 + 48, 40 - 36));
            compare(sheet.width, 300);
            compare(window.findNamed(sheet.contentItem, "_sheet_action_title_text").text, "preset_management");
            const option = window.findNamed(sheet.contentItem, "_sheet_action_option_0_area");
            compare(window.findNamed(option, "_sheet_action_option_0_settings_single_selection_option_text").text, "save_preset_position");
            mouseClick(option);
            verify(!sheet.opened);
            tryCompare(cameraStore, "calls", ["saveHome"]);
            tryCompare(sheet, "visible", false);
        }
    }
}
