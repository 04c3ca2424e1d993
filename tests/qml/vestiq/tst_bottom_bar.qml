import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Windows as OrvaneWindows
import ZelvarTest
import vestiq as Vesq

// Which jump the bar asks for is the timeline controller's argument, which a real controller does
// not report: a stand-in records it.
TestHost {
    id: window

    // The root window as the bar sees it; never shown. Its key object's comma and period signals
    // are what the keys by their place on the keyboard send.
    OrvaneWindows.Window {
        id: rootWindow
    }

    Component {
        id: barComponent

        Vesq.BottomControls {
            width: 800
            height: 60
        }
    }

    Component {
        id: standInComponent

        QtObject {
            id: standIn

            property bool playing: false
            property real playbackSpeed: 1
            property bool deviceInfoReady: false
            property var jumps: []
            // Every other call, in order.
            property var calls: []
            property QtObject timelineController: QtObject {
                property bool prevJumpEnabled: true
                property bool nextJumpEnabled: true

                function jumpPrev(force) {
                    standIn.jumps = standIn.jumps.concat([force]);
                }

                function jumpNext() {
                    standIn.jumps = standIn.jumps.concat(["next"]);
                }
            }

            function togglePlay() {
                calls = calls.concat(["play"]);
            }

            function setPlaybackSpeed(speed) {
                calls = calls.concat(["speed " + speed]);
            }

            function advancePosition(seconds) {
                calls = calls.concat(["seek " + seconds]);
            }

            function getDeviceInfo() {
                return { "deviceID": "ZVNVR0042" };
            }
        }
    }

    TestCase {
        name: "BottomBar"
        when: windowShown

        property var standIn
        property var bar
        property var inputs

        function init() {
            standIn = createTemporaryObject(standInComponent, window);
            bar = createTemporaryObject(barComponent, window, { "playerCtrl": standIn, "wnd": rootWindow });
            inputs = window.signalSpy(bar, "inputEvent");
        }

        function button(icon) {
            return window.findItem(bar, item => item !== bar && item.icon?.toString() === icon.toString());
        }

        function test_quick_repeats_while_playing_walk_back_data() {
            const interval = Qt.styleHints.mouseDoubleClickInterval;
            return [
                { tag: "two clicks while playing", playing: true, pauses: [0], jumps: [false, true] },
                { tag: "two clicks while paused", playing: false, pauses: [0], jumps: [false, false] },
                { tag: "three clicks while playing", playing: true, pauses: [0, 0], jumps: [false, true, true] },
                { tag: "a click after the interval", playing: true, pauses: [interval + 100], jumps: [false, false] },
                { tag: "three commas while playing", comma: true, playing: true, pauses: [0, 0], jumps: [false, true, true] },
                { tag: "a comma after the interval", comma: true, playing: true, pauses: [interval + 100],
                  jumps: [false, false] },
                // Counted from the latest request, not from the first of a series.
                { tag: "commas each within the interval of the one before", comma: true, playing: true,
                  pauses: [interval * 0.6, interval * 0.6], jumps: [false, true, true] },
                { tag: "a comma while the previous button is disabled", comma: true, disabled: true, playing: true,
                  pauses: [0], jumps: [false, true] }
            ];
        }

        function test_quick_repeats_while_playing_walk_back(data) {
            standIn.playing = data.playing;
            standIn.timelineController.prevJumpEnabled = !data.disabled;
            const prev = button(Orvane.Style.icons.Prev.M);
            const request = () => data.comma ? rootWindow.keyEvents.commaKeyPressed() : mouseClick(prev);
            request();
            for (const pause of data.pauses) {
                if (pause > 0)
                    wait(pause);
                request();
            }
            compare(standIn.jumps, data.jumps);
            compare(inputs.count, data.jumps.length);
        }

        function test_disabled_jump_buttons_do_nothing() {
            standIn.timelineController.prevJumpEnabled = false;
            standIn.timelineController.nextJumpEnabled = false;
            mouseClick(button(Orvane.Style.icons.Prev.M));
            mouseClick(button(Orvane.Style.icons.Next.M));
            compare(standIn.jumps, []);
            compare(inputs.count, 0);

            standIn.timelineController.nextJumpEnabled = true;
            mouseClick(button(Orvane.Style.icons.Next.M));
            compare(standIn.jumps, ["next"]);
            compare(inputs.count, 1);

            standIn.timelineController = null;
            compare(button(Orvane.Style.icons.Prev.M).isEnabled, false);
            compare(button(Orvane.Style.icons.Next.M).isEnabled, false);
        }

        function speedButton() {
            return findChild(bar, "speedButton");
        }

        function overlayItem() {
            return findOverlay(window.Window.contentItem);
        }

        function findOverlay(item) {
            if (item.toString().startsWith("QQuickOverlay"))
                return item;
            for (let i = 0; i < item.children.length; ++i) {
                const found = findOverlay(item.children[i]);
                if (found)
                    return found;
            }
            return null;
        }

        // The button reads the speed with an upper-case X; the sheet marks the speed's option.
        function test_the_speed_text_and_its_check_mark_data() {
            return [
                { tag: "half", speed: 0.5, text: "0.5X", marked: 0 },
                { tag: "normal", speed: 1, text: "1X", marked: 1 },
                { tag: "one and a half", speed: 1.5, text: "1.5X", marked: 2 },
                { tag: "thirty-two", speed: 32, text: "32X", marked: 7 },
                { tag: "a speed outside the list", speed: 3, text: "3X", marked: -1 }
            ];
        }

        function test_the_speed_text_and_its_check_mark(data) {
            standIn.playbackSpeed = data.speed;
            compare(speedButton().text, data.text);
            mouseClick(speedButton());
            tryCompare(bar, "shouldBeVisible", true);
            const texts = ["0.5x", qsTrId("normal_speed"), "1.5x", "2x", "4x", "8x", "16x", "32x"];
            for (let i = 0; i < 8; ++i) {
                const option = window.findNamed(overlayItem(), "_sheet_action_option_" + i + "_area");
                verify(option, "option " + i);
                const mark = window.findNamed(option, "_sheet_action_option_" + i + "_settings_single_selection_checkbox_icon");
                compare(!!mark && mark.visible, i === data.marked, "the mark of " + texts[i]);
            }
            keyClick(Qt.Key_Escape);
            tryCompare(bar, "shouldBeVisible", false);
        }

        function openVerdictDialog() {
            const component = Qt.createComponent("qrc:/qt/qml/Orvane/Modals/Dialog.qml");
            const dialog = createTemporaryObject(component, window, { "title": qsTrId("file_is_original_title") });
            dialog.open();
            return dialog;
        }

        // Space, the digits and the arrows wait while a modal popup is open; comma and period
        // always jump.
        function test_the_keys_under_popups_data() {
            const acting = ["play", "speed 4", "seek 5", "seek -5"];
            return [
                { tag: "nothing open: every key acts", open: () => null, calls: acting },
                { tag: "the speed sheet", open: () => mouseClick(speedButton()), calls: [] },
                { tag: "device information", open: () => mouseClick(button(Orvane.Style.icons.Info.M)), calls: [] },
                { tag: "help", open: () => mouseClick(button(Orvane.Style.icons.Question.M)), calls: [] },
                { tag: "the verdict dialog", open: openVerdictDialog, calls: [] }
            ];
        }

        function test_the_keys_under_popups(data) {
            standIn.deviceInfoReady = true;
            data.open();
            keyClick(Qt.Key_Space);
            keyClick(Qt.Key_5);
            keyClick(Qt.Key_Right);
            keyClick(Qt.Key_Left);
            compare(standIn.calls, data.calls);
            rootWindow.keyEvents.commaKeyPressed();
            rootWindow.keyEvents.periodKeyPressed();
            compare(standIn.jumps, [false, "next"]);
        }

        function test_the_device_information_waits_for_the_description() {
            const info = button(Orvane.Style.icons.Info.M);
            compare(info.isEnabled, false);
            standIn.deviceInfoReady = true;
            compare(info.isEnabled, true);
        }
    }
}
