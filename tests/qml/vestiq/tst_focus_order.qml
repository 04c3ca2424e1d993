import QtQuick
import QtTest
import ZelvarTest
import vestiq as Vesq

// The keyboard's way through each screen of the root window: Tab and Shift+Tab go through every
// control the user can use in reading order (the player page: the top bar left to right, the
// picture, the bottom bar, the timeline), and nothing of a screen that is gone stays a stop.
TestHost {
    id: window

    RootTestCase {
        name: "FocusOrder"

        // The accessible names of the stops of `count` Tabs (or Shift+Tabs) from where the focus is.
        function stops(root, count, key) {
            const names = [];
            for (let i = 0; i < count; ++i) {
                keyClick(key ?? Qt.Key_Tab);
                const item = root.activeFocusItem;
                names.push(item ? item.Accessible.name : "");
            }
            return names;
        }

        // From the first stop after the window itself, one round of the screen's stops.
        function round(root, count) {
            root.contentItem.forceActiveFocus();
            return stops(root, count);
        }

        function test_start_screens_data() {
            return [
                { tag: "welcome", file: "", state: "welcomeScreen", button: qsTrId("upload_video") },
                { tag: "unsupported file", file: testHelper.fixtureUrl("h264"), state: "fileNotSupported", button: qsTrId("select_another_button") }
            ];
        }

        function test_start_screens(data) {
            const root = openRoot(data.file);
            tryCompare(screenLoader(root), "state", data.state, 10000);
            compare(round(root, 2), [data.button, data.button], "the screen's one control, and round again");
        }

        // The export without sound: sound and the jump back are disabled, and Tab passes them.
        function test_player_page() {
            const root = openPlayer("signed_h264", Vesq.verificationStatus.Verified);
            const page = [qsTrId("original_file_title"), qsTrId("screenshot_button_name"), qsTrId("full_screen_button_name"),
                          qsTrId("video_picture_name"), qsTrId("play_button_name"), qsTrId("next_fragment_button_name"),
                          qsTrId("video_playback_speed") + " 1X", qsTrId("information"), qsTrId("help"), qsTrId("timeline_name")];
            tryVerify(() => root.playerCtrl.deviceInfoReady, 10000);
            tryVerify(() => window.findNamed(root.contentItem, "screenshotButton").isEnabled, 10000, "a frame to save");
            compare(round(root, page.length + 1), page.concat([page[0]]));
            compare(stops(root, page.length, Qt.Key_Backtab), page.slice().reverse());
        }

        function test_escape_gives_the_focus_back_to_the_opener_data() {
            return [
                { tag: "verdict dialog", opener: "verdictButton", firstStop: qsTrId("got_it_button") },
                { tag: "speed sheet", opener: "speedButton", firstStop: "0.5x" },
                { tag: "device information", opener: "deviceInfoButton", firstStop: qsTrId("close_button_name") },
                { tag: "help", opener: "helpButton", firstStop: qsTrId("close_button_name") }
            ];
        }

        // Enter on the button opens its popup, whose first stop takes the focus, and Tab and
        // Shift+Tab stay inside it; Escape closes it and the focus is on the button again, as the
        // keyboard left it.
        function test_escape_gives_the_focus_back_to_the_opener(data) {
            const root = openPlayer("signed_h264", Vesq.verificationStatus.Verified);
            tryVerify(() => root.playerCtrl.deviceInfoReady, 10000);
            const opener = window.findNamed(root.contentItem, data.opener);
            opener.forceActiveFocus(Qt.TabFocusReason);
            verify(opener.showsFocus);
            keyClick(Qt.Key_Return);
            tryVerify(() => root.activeFocusItem?.Accessible.name === data.firstStop, 5000,
                      "the first stop takes the focus, not " + root.activeFocusItem);
            keyClick(Qt.Key_Tab);
            keyClick(Qt.Key_Backtab);
            compare(root.activeFocusItem.Accessible.name, data.firstStop, "Tab and Shift+Tab stay inside the popup");
            keyClick(Qt.Key_Escape);
            tryVerify(() => opener.activeFocus, 5000, "back on the opener");
            verify(opener.showsFocus, "with its ring");
        }

        // "Details" in the verdict dialog closes it and opens the details in one go: the details
        // keep the focus once the dialog has faded out (the verdict behind took it back, and Tab
        // walked the page under the details), and Escape gives it back to the verdict.
        function test_details_from_the_verdict_dialog_keep_the_focus() {
            const root = openPlayer("signed_h264", Vesq.verificationStatus.Verified);
            const verdict = window.findNamed(root.contentItem, "verdictButton");
            verdict.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Return);
            tryVerify(() => !verdict.activeFocus, 5000, "the dialog takes the focus");
            for (let i = 0; i < 3 && root.activeFocusItem.Accessible.name !== qsTrId("details_button"); ++i)
                keyClick(Qt.Key_Tab);
            compare(root.activeFocusItem.Accessible.name, qsTrId("details_button"));
            keyClick(Qt.Key_Return);
            tryVerify(() => root.activeFocusItem?.Accessible.name !== qsTrId("details_button"), 5000);
            const page = window.findNamed(root.contentItem, "mainLoader").item;
            const onPage = () => {
                for (let it = root.activeFocusItem; it; it = it.parent) {
                    if (it === page)
                        return true;
                }
                return false;
            };
            // Longer than the dialog's fade.
            wait(500);
            verify(!onPage(), "the focus is on the page behind the details: " + root.activeFocusItem.Accessible.name);
            for (let i = 0; i < 3; ++i) {
                keyClick(Qt.Key_Tab);
                verify(!onPage(), "Tab reaches the page under the details: " + root.activeFocusItem.Accessible.name);
            }
            keyClick(Qt.Key_Escape);
            tryVerify(() => verdict.activeFocus, 5000, "back on the verdict");
            verify(verdict.showsFocus, "with its ring");
        }

        // The speed sheet's options are stops in their order, each named with its speed, round and
        // back; Space chooses one, and the focus goes back to the speed button with its ring.
        function test_a_speed_chosen_with_the_keyboard() {
            const root = openPlayer("signed_h264", Vesq.verificationStatus.Verified);
            const speedButton = window.findNamed(root.contentItem, "speedButton");
            speedButton.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Return);
            const options = ["0.5x", qsTrId("normal_speed") + " 1x", "1.5x", "2x", "4x", "8x", "16x", "32x"];
            tryVerify(() => root.activeFocusItem?.Accessible.name === options[0], 5000, "the first option takes the focus");
            compare(stops(root, options.length), options.slice(1).concat([options[0]]));
            compare(stops(root, 5, Qt.Key_Backtab), ["32x", "16x", "8x", "4x", "2x"]);
            keyClick(Qt.Key_Space);
            tryCompare(root.playerCtrl, "playbackSpeed", 2, 5000);
            tryVerify(() => speedButton.activeFocus, 5000, "back on the speed button");
            verify(speedButton.showsFocus, "with its ring");
            compare(speedButton.Accessible.name, qsTrId("video_playback_speed") + " 2X");
        }

        // One rule for Space: a focused button takes it (Space presses it, as Enter does);
        // anywhere else it plays or pauses.
        function test_space_presses_the_focused_button_and_plays_elsewhere() {
            const root = openPlayer("signed_h264", Vesq.verificationStatus.Verified);
            const playing = root.playerCtrl.playing;
            window.findNamed(root.contentItem, "videoPicture").forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Space);
            tryCompare(root.playerCtrl, "playing", !playing, 5000, "Space on the picture plays or pauses");
            keyClick(Qt.Key_Space);
            tryCompare(root.playerCtrl, "playing", playing, 5000);
            const help = window.findNamed(root.contentItem, "helpButton");
            help.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Space);
            tryVerify(() => !help.activeFocus, 5000, "Space pressed the button: its popup has the focus");
            compare(root.playerCtrl.playing, playing, "and neither played nor paused");
            keyClick(Qt.Key_Escape);
            tryVerify(() => help.activeFocus, 5000);
        }

        // The first screen goes when a file opens: none of its controls stays a stop, or an object
        // that a screen reader finds, on the player page.
        function test_the_welcome_screen_leaves_no_stop_behind() {
            const root = openRoot("");
            tryCompare(screenLoader(root), "state", "welcomeScreen", 10000);
            compare(round(root, 1), [qsTrId("upload_video")]);
            root.playerCtrl.changeSource(testHelper.fixtureUrl("signed_h264"));
            tryCompare(screenLoader(root), "state", "player", 10000);
            tryCompare(root.playerCtrl, "verificationStatus", Vesq.verificationStatus.Verified, 10000);
            verify(round(root, 12).indexOf(qsTrId("upload_video")) < 0, "no stop of the welcome screen");
            verify(!window.findItem(root.contentItem, item => item.Accessible.name === qsTrId("upload_video")),
                   "nor an object of it");
        }
    }
}
