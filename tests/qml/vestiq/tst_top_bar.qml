import QtQuick
import QtTest
import Orvane.Windows as OrvaneWindows
import ZelvarTest
import vestiq as Vesq

// The top bar on a stand-in facade with the player core's names, whose verdict, file name and
// screenshot proposal a test sets at will.
TestHost {
    id: window

    Component {
        id: barComponent

        Vesq.TopControls {
            width: 800
            height: 68
        }
    }

    Component {
        id: standInComponent

        QtObject {
            id: standIn

            property string mediaFileName: "clip.mp4"
            property int verificationStatus: Vesq.verificationStatus.InProgress
            property bool hasAudio: true
            property bool muted: false
            property string proposal: ""
            property var calls: []
            property QtObject timelineController: QtObject {
                property double timestamp: 0

                function timeStringByUtcTime(ms) {
                    return "at " + ms;
                }
            }

            function toggleMute() {
                muted = !muted;
            }

            function prepareScreenshot() {
                calls = calls.concat(["prepare"]);
                return proposal;
            }

            function saveScreenshot(url) {
                calls = calls.concat(["save " + url]);
            }

            function discardScreenshot() {
                calls = calls.concat(["discard"]);
            }
        }
    }

    // The root window as the bar sees it; never shown.
    OrvaneWindows.Window {
        id: rootWindow

        function toggleFullscreen() {}
    }

    TestCase {
        name: "TopBar"
        when: windowShown

        property var standIn
        property var bar

        function init() {
            standIn = standInComponent.createObject(window);
            bar = barComponent.createObject(window, { "playerCtrl": standIn, "wnd": rootWindow });
        }

        // The bar goes first: going, it hands back the kept frame to the facade.
        function cleanup() {
            bar.destroy();
            standIn.destroy();
        }

        function findItem(item, predicate) {
            if (predicate(item))
                return item;
            for (let i = 0; i < item.children.length; ++i) {
                const found = findItem(item.children[i], predicate);
                if (found)
                    return found;
            }
            return null;
        }

        // The badge that reads `text`, and its label.
        function findLabel(text) {
            return findItem(bar, item => item.text === text && item.textFormat !== undefined);
        }

        function findButton(icon) {
            return findItem(bar, item => item.isActive !== undefined && item.icon?.toString() === icon.toString());
        }

        function findFileDialog() {
            const shot = findButton(ui.icons.Photo.M);
            for (let i = 0; i < shot.data.length; ++i) {
                if (shot.data[i].fileMode !== undefined)
                    return shot.data[i];
            }
            return null;
        }

        function test_the_verdict_badge_follows_the_check_data() {
            const check = Vesq.verificationStatus;
            return [
                { tag: "verified", status: check.Verified, state: "Verified", text: "original_file_title",
                  colour: "#5ae4af", clickable: true, stays: false },
                { tag: "tampered", status: check.Tampered, state: "Tampered", text: "not_original_file_title",
                  colour: "#ff725c", clickable: true, stays: false },
                { tag: "in progress", status: check.InProgress, state: "InProgress", text: "veryfying_process",
                  colour: "#adadad", clickable: false, stays: true },
                { tag: "a cancelled check", status: check.Idle, state: "InProgress", text: "veryfying_process",
                  colour: "#adadad", clickable: false, stays: true }
            ];
        }

        function test_the_verdict_badge_follows_the_check(data) {
            standIn.verificationStatus = data.status;
            const label = findLabel(qsTrId(data.text));
            verify(label);
            const badge = label.parent;
            compare(badge.state, data.state);
            compare(Qt.color(badge.statusColors.backgroundColor), Qt.color(data.colour));
            compare(badge.clickEnabled, data.clickable);
            compare(bar.shouldBeVisible, data.stays);
        }

        // Names and texts from a file are shown as they are, never as markup.
        function test_the_file_name_stays_plain_text() {
            standIn.mediaFileName = "<b>front</b> &amp; <a href=\"https://example.com\">back</a>.mp4";
            const label = findLabel(standIn.mediaFileName);
            verify(label);
            compare(label.textFormat, Text.PlainText);
            standIn.mediaFileName = "";
            verify(!label.parent.visible);
        }

        function test_the_date_follows_the_playhead() {
            verify(findLabel("at 0"));
            standIn.timelineController.timestamp = 1700000000000;
            verify(findLabel("at 1700000000000"));
        }

        function test_the_screenshot_waits_for_a_frame() {
            const shot = findButton(ui.icons.Photo.M);
            compare(shot.isEnabled, false);
            mouseClick(shot);
            compare(standIn.calls, []);
            bar.hasFrame = true;
            compare(shot.isEnabled, true);
        }

        // The save dialog opens in the proposal's folder; without a frame the proposal is a
        // folder path that ends in "/".
        function test_the_save_dialog_opens_in_the_proposed_folder_data() {
            const clip = testHelper.fixtureUrl("h264").toString();
            const folder = clip.substring(0, clip.lastIndexOf("/"));
            return [
                { tag: "a file in the last screenshot folder", proposal: folder + "/Front_12.png", folder: folder },
                { tag: "a folder", proposal: folder.substring("file://".length) + "/", folder: folder }
            ];
        }

        function test_the_save_dialog_opens_in_the_proposed_folder(data) {
            standIn.proposal = data.proposal;
            bar.hasFrame = true;
            const dialog = findFileDialog();
            mouseClick(findButton(ui.icons.Photo.M));
            tryCompare(dialog, "visible", true);
            compare(dialog.currentFolder.toString(), data.folder);
            compare(bar.shouldBeVisible, true);
            dialog.reject();
            tryCompare(dialog, "visible", false);
            compare(standIn.calls, ["prepare", "discard"]);
        }
    }
}
