import QtQuick
import QtTest
import ZelvarTest
import vestiq as Vesq

// Which jump the bar asks for is the timeline controller's argument, which a real controller does
// not report: a stand-in records it.
TestHost {
    id: window

    // The window's keys by their place on the keyboard, which the bar listens to.
    readonly property QtObject keyEvents: QtObject {
        signal commaKeyPressed
        signal periodKeyPressed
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
        }
    }

    Component {
        id: spyComponent

        SignalSpy {
            signalName: "inputEvent"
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
            bar = createTemporaryObject(barComponent, window, { "playerCtrl": standIn });
            inputs = createTemporaryObject(spyComponent, window, { "target": bar });
        }

        function button(icon) {
            for (let i = 0; i < bar.children.length; ++i) {
                const row = bar.children[i];
                for (let j = 0; j < row.children.length; ++j) {
                    if (row.children[j].icon?.toString() === icon.toString())
                        return row.children[j];
                }
            }
            return null;
        }

        function test_quick_repeats_while_playing_walk_back_data() {
            return [
                { tag: "two clicks while playing", playing: true, pauses: [0], jumps: [false, true] },
                { tag: "two clicks while paused", playing: false, pauses: [0], jumps: [false, false] },
                { tag: "three clicks while playing", playing: true, pauses: [0, 0], jumps: [false, true, true] },
                { tag: "a click after the interval", playing: true, pauses: [Qt.styleHints.mouseDoubleClickInterval + 100],
                  jumps: [false, false] }
            ];
        }

        function test_quick_repeats_while_playing_walk_back(data) {
            standIn.playing = data.playing;
            const prev = button(ui.icons.Prev.M);
            mouseClick(prev);
            for (const pause of data.pauses) {
                if (pause > 0)
                    wait(pause);
                mouseClick(prev);
            }
            compare(standIn.jumps, data.jumps);
            compare(inputs.count, data.jumps.length);
        }

        function test_disabled_jump_buttons_do_nothing() {
            standIn.timelineController.prevJumpEnabled = false;
            standIn.timelineController.nextJumpEnabled = false;
            mouseClick(button(ui.icons.Prev.M));
            mouseClick(button(ui.icons.Next.M));
            compare(standIn.jumps, []);
            compare(inputs.count, 0);

            standIn.timelineController.nextJumpEnabled = true;
            mouseClick(button(ui.icons.Next.M));
            compare(standIn.jumps, ["next"]);
            compare(inputs.count, 1);

            standIn.timelineController = null;
            compare(button(ui.icons.Prev.M).isEnabled, false);
            compare(button(ui.icons.Next.M).isEnabled, false);
        }

        function test_the_device_information_waits_for_the_description() {
            const info = button(ui.icons.Info.M);
            compare(info.isEnabled, false);
            standIn.deviceInfoReady = true;
            compare(info.isEnabled, true);
        }
    }
}
