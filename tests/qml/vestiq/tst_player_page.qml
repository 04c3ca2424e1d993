import QtQuick
import QtTest
import Orvane as Orvane
import ZelvarTest
import vestiq as Vesq

TestHost {
    id: window

    // How the screens' messages name files.
    Vesq.MessageDialogs {
        id: messages
    }

    Component {
        id: savedImageComponent

        Image {
            cache: false
        }
    }

    RootTestCase {
        name: "PlayerPage"

        property var root
        property var page
        property var topBar
        property var bottomBar
        // The page's inactivity timer and its controls state.
        property var activity

        function openPage(fixture, verdict) {
            root = openPlayer(fixture, verdict ?? Vesq.verificationStatus.Verified);
            page = screenLoader(root).item;
            topBar = window.findItem(page, item => item instanceof Vesq.TopControls);
            bottomBar = window.findItem(page, item => item instanceof Vesq.BottomControls);
            activity = window.findItem(page, item => item.inactiveTimer !== undefined);
            verify(topBar && bottomBar && activity);
        }

        // The controls go after `interval` ms instead of five seconds.
        function shortenInactivity(interval) {
            activity.inactiveTimer.interval = interval;
            activity.showControls();
        }

        function waitUntilHidden() {
            tryCompare(activity, "visibleControls", false, 5000);
            tryCompare(topBar, "opacity", 0);
            tryCompare(bottomBar, "opacity", 0);
        }

        function findBadge(text) {
            const label = findText(topBar, text);
            return label ? label.parent : null;
        }

        function overlayItem() {
            return window.findItem(root.contentItem, item => item.toString().startsWith("QQuickOverlay"));
        }

        // Waits until the popup that holds `item` has faded in: a popup takes no input before.
        function waitUntilShown(item) {
            let popup = item;
            while (popup.parent !== overlayItem())
                popup = popup.parent;
            tryCompare(popup, "opacity", 1);
        }

        // Types `name` into the file name field of the open save dialog.
        function typeFileName(name) {
            const field = window.findItem(overlayItem(), item => item.objectName === "fileNameTextField" && item.visible);
            // Clicks land where they should once the dialog has laid out its footer.
            tryVerify(() => !isPolishScheduled(field.parent));
            mouseClick(field);
            verify(field.activeFocus);
            keySequence(StandardKey.SelectAll);
            for (const character of name)
                keyClick(character);
        }

        // Written in the background, and there only once complete.
        function waitForImage(image, url) {
            tryVerify(() => testHelper.fileExists(url), fileWrittenMs);
            image.source = "";
            image.source = url;
            tryCompare(image, "status", Image.Ready);
        }

        // The proposal is selected without its suffix, so that what the user types replaces it; a
        // typed name gains the chosen filter's suffix or keeps one of a format offered (paths are
        // typed in the end-to-end check).
        function test_a_typed_name_replaces_the_proposal() {
            openPage("signed_h264");
            const picture = window.findItem(page, item => item.sourceRect !== undefined && item.fillMode !== undefined);
            tryVerify(() => picture.sourceRect.width > 0, 5000);
            const shotButton = findButton(topBar, Orvane.Style.icons.Photo.M);
            const dialog = findFileDialog(shotButton);
            const saved = createTemporaryObject(savedImageComponent, window);
            for (const [typed, file] of [["case42", "case42.png"], ["case42.jpg", "case42.jpg"], ["case42.jpeg", "case42.jpeg"]]) {
                mouseClick(shotButton);
                tryCompare(dialog, "visible", true);
                const field = window.findItem(overlayItem(), item => item.objectName === "fileNameTextField" && item.visible);
                tryVerify(() => field.activeFocus && field.selectedText !== "");
                const proposal = dialog.selectedFile.toString();
                const proposedName = decodeURIComponent(proposal.substring(proposal.lastIndexOf("/") + 1));
                compare(field.selectedText + ".png", proposedName);
                compare(field.selectionStart, 0);
                for (const character of typed)
                    keyClick(character);
                compare(field.text, typed + ".png", "the proposal's suffix stays after the name typed");
                keyClick(Qt.Key_Return);
                tryCompare(dialog, "visible", false);
                const folder = proposal.substring(0, proposal.lastIndexOf("/") + 1);
                waitForImage(saved, folder + file);
                compare(saved.sourceSize, Qt.size(320, 240), typed);
            }
        }

        // Only bytes that changed make the dialog call the file modified; any other finding of a
        // tampered verdict is said as it is.
        function test_the_top_bar_names_the_file_and_explains_the_verdict_data() {
            const tampered = Vesq.verificationStatus.Tampered;
            return [
                { tag: "verified", fixture: "signed_h264", verdict: Vesq.verificationStatus.Verified,
                  badge: "original_file_title", colour: "#5ae4af", title: "file_is_original_title",
                  text: "file_is_original_descr" },
                { tag: "a byte changed", fixture: "tampered_signed_byte", verdict: tampered,
                  badge: "not_original_file_title", colour: "#ff725c", title: "file_not_original_title",
                  text: "file_not_original_descr" },
                { tag: "a foreign issuer", fixture: "tampered_foreign_issuer", verdict: tampered,
                  badge: "not_original_file_title", colour: "#ff725c", title: "file_not_original_title",
                  text: "reason_foreign_issuer" },
                { tag: "another device", fixture: "tampered_common_name", verdict: tampered,
                  badge: "not_original_file_title", colour: "#ff725c", title: "file_not_original_title",
                  text: "reason_device_id_mismatch" },
                { tag: "an unreadable certificate", fixture: "tampered_pem_certificate", verdict: tampered,
                  badge: "not_original_file_title", colour: "#ff725c", title: "file_not_original_title",
                  text: "reason_certificate_unreadable" }
            ];
        }

        function test_the_top_bar_names_the_file_and_explains_the_verdict(data) {
            openPage(data.fixture, data.verdict);
            verify(findBadge(data.fixture + ".mp4"));
            const timeline = root.playerCtrl.timelineController;
            tryVerify(() => timeline.timestamp > 0);
            const date = timeline.timeStringByUtcTime(timeline.timestamp);
            verify(date !== "");
            tryVerify(() => findBadge(date));

            const badge = findBadge(qsTrId(data.badge));
            verify(badge);
            compare(Qt.color(badge.statusColors.backgroundColor), Qt.color(data.colour));
            mouseClick(badge);
            tryVerify(() => findText(overlayItem(), qsTrId(data.title)));
            tryVerify(() => findText(overlayItem(), qsTrId(data.text)));
            const gotIt = window.findNamed(overlayItem(), "dialog_popup_first_button_contained_area");
            verify(findText(gotIt, qsTrId("got_it_button")));
            mouseClick(gotIt);
            tryVerify(() => !findText(overlayItem(), qsTrId(data.title)));
        }

        function test_mute_follows_the_sound_data() {
            return [
                { tag: "without sound", fixture: "signed_h264", enabled: false, icon: Orvane.Style.icons.VolumeOff.M },
                { tag: "with sound", fixture: "signed_h265_audio", enabled: true, icon: Orvane.Style.icons.Volume.M }
            ];
        }

        function test_mute_follows_the_sound(data) {
            openPage(data.fixture);
            tryCompare(root.playerCtrl, "hasAudio", data.enabled, 5000);
            const muteButton = findButton(topBar, data.icon);
            verify(muteButton);
            compare(muteButton.isEnabled, data.enabled);
            // One name whatever the state, which a screen reader hears as checked while sound plays.
            compare(muteButton.Accessible.name, qsTrId("sound_button_name"));
            compare(muteButton.Accessible.role, Accessible.CheckBox);
            compare(muteButton.Accessible.checked, data.enabled);
            // M toggles the muted flag also where the button is disabled.
            keyClick(Qt.Key_M);
            compare(root.playerCtrl.muted, true);
            compare(muteButton.icon, Orvane.Style.icons.VolumeOff.M);
            compare(muteButton.Accessible.checked, false);
            compare(muteButton.Accessible.name, qsTrId("sound_button_name"));
            if (data.enabled) {
                mouseClick(muteButton);
                compare(root.playerCtrl.muted, false);
                compare(muteButton.icon, Orvane.Style.icons.Volume.M);
                compare(muteButton.Accessible.checked, true);
            }
        }

        function test_F_toggles_full_screen_and_Escape_leaves_it() {
            openPage("signed_h264");
            const fullScreenButton = findButton(topBar, Orvane.Style.icons.FullScreen.M);
            keyClick(Qt.Key_F);
            tryCompare(root, "visibility", Window.FullScreen);
            compare(fullScreenButton.icon, Orvane.Style.icons.OffFullScreen.M);
            keyClick(Qt.Key_Escape);
            tryCompare(root, "visibility", Window.Windowed);
            mouseClick(fullScreenButton);
            tryCompare(root, "visibility", Window.FullScreen);
            keyClick(Qt.Key_F);
            tryCompare(root, "visibility", Window.Windowed);
        }

        function test_space_plays_and_pauses() {
            openPage("signed_h264");
            const playButton = findButton(bottomBar, Orvane.Style.icons.Start.M);
            keyClick(Qt.Key_Space);
            tryCompare(root.playerCtrl, "playing", true, 5000);
            compare(playButton.icon, Orvane.Style.icons.Pause.M);
            keyClick(Qt.Key_Space);
            tryCompare(root.playerCtrl, "playing", false, 5000);
        }

        // Three fragments of 4 s, 2 s apart: wall-clock 6 s into the recording is media time 4 s.
        function test_the_arrows_seek_by_five_seconds_and_show_the_controls_data() {
            return [
                { tag: "right", keys: [Qt.Key_Right], from: 0, to: 6000 + 1000 },
                { tag: "left", keys: [Qt.Key_Left], from: 6000 + 3000, to: 2000 },
                // Each step goes on from the one before, whether the player has applied it or not.
                { tag: "right twice at once", keys: [Qt.Key_Right, Qt.Key_Right], from: 1000, to: 12000 + 3000 },
                { tag: "left twice at once", keys: [Qt.Key_Left, Qt.Key_Left], from: 12000 + 3000, to: 1000 }
            ];
        }

        function test_the_arrows_seek_by_five_seconds_and_show_the_controls(data) {
            openPage("signed_three_fragments");
            const timeline = root.playerCtrl.timelineController;
            const start = timeline.range.width;
            timeline.seekTo(start + data.from);
            tryCompare(timeline, "timestamp", start + data.from, 5000);
            shortenInactivity(200);
            waitUntilHidden();
            for (const key of data.keys)
                keyClick(key);
            tryCompare(timeline, "timestamp", start + data.to, 5000);
            compare(activity.visibleControls, true);
        }

        function test_the_digits_choose_the_speed_data() {
            return [
                { tag: "1 is half speed", key: Qt.Key_1, speed: 0.5, text: "0.5X" },
                { tag: "2 is normal", key: Qt.Key_2, speed: 1, text: "1X" },
                { tag: "3 is one and a half", key: Qt.Key_3, speed: 1.5, text: "1.5X" },
                { tag: "8 is 32 times", key: Qt.Key_8, speed: 32, text: "32X" }
            ];
        }

        function test_the_digits_choose_the_speed(data) {
            openPage("signed_h264");
            shortenInactivity(200);
            waitUntilHidden();
            keyClick(data.key);
            tryCompare(root.playerCtrl, "playbackSpeed", data.speed, 5000);
            verify(window.findItem(bottomBar, item => item.text === data.text && item.isActive !== undefined));
            // The speed keys are no activity: hidden controls stay hidden.
            compare(activity.visibleControls, false);
        }

        function test_the_speed_sheet_keeps_the_controls_and_holds_the_keys_back() {
            openPage("signed_h264");
            shortenInactivity(200);
            const speedButton = window.findItem(bottomBar, item => item.text === "1X" && item.isActive !== undefined);
            mouseClick(speedButton);
            tryCompare(bottomBar, "shouldBeVisible", true);
            const normal = window.findNamed(overlayItem(), "_sheet_action_option_1_area");
            verify(window.findNamed(normal, "_sheet_action_option_1_settings_single_selection_checkbox_icon").visible);
            wait(400);
            compare(activity.visibleControls, true);

            keyClick(Qt.Key_Space);
            keyClick(Qt.Key_5);
            compare(root.playerCtrl.playing, false);
            compare(root.playerCtrl.playbackSpeed, 1);

            mouseClick(window.findNamed(overlayItem(), "_sheet_action_option_4_area"));
            tryCompare(bottomBar, "shouldBeVisible", false);
            tryCompare(root.playerCtrl, "playbackSpeed", 4, 5000);
            compare(speedButton.text, "4X");
            // Another full interval once the sheet has gone.
            compare(activity.visibleControls, true);
            waitUntilHidden();
        }

        // The playhead's costly first drawing waits until the video's first frame is on screen;
        // then it shows, also on a paused picture that draws nothing after it.
        function test_the_playhead_is_drawn_after_the_video() {
            const root = openRoot(testHelper.fixtureUrl("signed_h264"));
            const loader = screenLoader(root);
            const isCursor = item => item.animationEnabled !== undefined && item.targetX !== undefined;
            let shownAtCreation = null;
            loader.loaded.connect(() => {
                if (loader.state === "player")
                    shownAtCreation = window.findItem(loader.item, isCursor).visible;
            });
            tryCompare(loader, "state", "player", 10000);
            compare(shownAtCreation, false, "the playhead is drawn before the video");
            const video = window.findItem(loader.item, item => item instanceof Vesq.VideoView);
            const cursor = window.findItem(loader.item, isCursor);
            tryVerify(() => cursor.visible, 5000, "the playhead is drawn");
            verify(video.hasFrame);
        }

        function test_the_controls_fade_and_come_back() {
            openPage("signed_h264");
            shortenInactivity(200);
            waitUntilHidden();
            const video = window.findItem(page, item => item instanceof Vesq.VideoView);
            mouseMove(video, 100, 100);
            mouseMove(video, 120, 110);
            tryCompare(activity, "visibleControls", true);
            waitUntilHidden();
            // A faded button still acts, and brings the controls back.
            mouseClick(findButton(bottomBar, Orvane.Style.icons.Start.M));
            tryCompare(root.playerCtrl, "playing", true, 5000);
            compare(activity.visibleControls, true);
        }

        function test_comma_and_period_jump_also_under_the_sheet() {
            openPage("signed_gaps");
            const timeline = root.playerCtrl.timelineController;
            const start = timeline.range.width;
            tryCompare(timeline, "timestamp", start, 5000);
            mouseClick(window.findItem(bottomBar, item => item.text === "1X" && item.isActive !== undefined));
            tryCompare(bottomBar, "shouldBeVisible", true);

            keyClick(Qt.Key_Period);
            tryVerify(() => timeline.timestamp > start, 5000);
            const endOfFirst = settledTimestamp(timeline);
            // The player may stop a frame before the first piece's end, where period goes to that
            // end once more: press until the second piece is reached.
            for (let tries = 0; tries < 3 && timeline.timestamp <= endOfFirst + 1000; ++tries) {
                keyClick(Qt.Key_Period);
                settledTimestamp(timeline);
            }
            const inSecond = timeline.timestamp;
            verify(inSecond > endOfFirst + 1000, "period reaches the second piece");
            // Back to the end of the first piece, or to the start of this one where the player
            // stopped a frame after it.
            keyClick(Qt.Key_Comma);
            tryVerify(() => timeline.timestamp < inSecond, 5000);
        }

        // The playhead once the player has stopped reporting new positions for a moment.
        function settledTimestamp(timeline) {
            let last = -1;
            for (let tries = 0; tries < 20 && timeline.timestamp !== last; ++tries) {
                last = timeline.timestamp;
                wait(250);
            }
            return timeline.timestamp;
        }

        // Ctrl+O opens another file from the player page, in the welcome screen's open dialog.
        function test_ctrl_o_opens_another_file() {
            openPage("signed_h264");
            keySequence(StandardKey.Open);
            let dialog = null;
            tryVerify(() => {
                dialog = findObject(page, object => object.fileMode !== undefined && object.visible);
                return dialog !== null;
            });
            compare(dialog.nameFilters, ["Videos/MP4 (*.mp4)"]);
            compare(root.isDialogOpened, true);
            const clip = testHelper.fixtureUrl("h264").toString();
            dialog.currentFolder = clip.substring(0, clip.lastIndexOf("/"));
            let entry = null;
            tryVerify(() => {
                entry = window.findItem(overlayItem(), item => item.fileName === "h264.mp4" && item.fileUrl !== undefined);
                return entry !== null;
            }, 5000);
            mouseDoubleClickSequence(entry);
            tryCompare(screenLoader(root), "state", "fileNotSupported", 10000);
            compare(root.playerCtrl.mediaFileName, "h264.mp4");
            compare(root.isDialogOpened, false);
        }

        function test_the_device_information_is_a_snapshot() {
            openPage("signed_h264");
            tryCompare(root.playerCtrl, "deviceInfoReady", true, 5000);
            const infoButton = findButton(bottomBar, Orvane.Style.icons.Info.M);
            compare(infoButton.isEnabled, true);
            mouseClick(infoButton);
            tryVerify(() => findText(overlayItem(), "ZVNVR0042"));
            verify(findText(overlayItem(), "00:1B:3C:5D:7E:9F"));
            // The popup holds the keys back and keeps what it was given.
            keyClick(Qt.Key_Space);
            compare(root.playerCtrl.playing, false);
            root.playerCtrl.changeSource(testHelper.fixtureUrl("signed_h264"));
            verify(findText(overlayItem(), "ZVNVR0042"));
        }

        function test_a_screenshot_is_saved_where_the_user_chooses() {
            openPage("signed_h264");
            // The first frame on screen.
            const picture = window.findItem(page, item => item.sourceRect !== undefined && item.fillMode !== undefined);
            tryVerify(() => picture.sourceRect.width > 0, 5000);
            const shotButton = findButton(topBar, Orvane.Style.icons.Photo.M);
            const dialog = findFileDialog(shotButton);
            mouseClick(shotButton);
            tryCompare(dialog, "visible", true);
            compare(root.isDialogOpened, true);
            compare(topBar.shouldBeVisible, true);
            const proposal = dialog.selectedFile.toString();
            verify(proposal.endsWith(".png"), proposal);
            verify(proposal.indexOf("/Pictures/Front entrance_") > 0, proposal);

            // Saved as proposed, into the Pictures folder that the test run emptied.
            dialog.accept();
            tryCompare(dialog, "visible", false);
            compare(root.isDialogOpened, false);
            const saved = createTemporaryObject(savedImageComponent, window);
            waitForImage(saved, proposal);
            compare(saved.sourceSize, Qt.size(320, 240));

            // The same displayed second proposes the same name again: the user is asked before
            // the first picture is replaced.
            mouseClick(shotButton);
            tryCompare(dialog, "visible", true);
            compare(dialog.selectedFile.toString(), proposal);
            dialog.accept();
            tryVerify(() => findText(overlayItem(), messages.naming(qsTrId("screenshot_file_exists"), [proposal])));
            const replace = findText(overlayItem(), qsTrId("replace_button"));
            waitUntilShown(replace);
            mouseClick(replace);
            tryVerify(() => !findText(overlayItem(), qsTrId("replace_button")));
            waitForImage(saved, proposal);

            // Saved under names that the user types, taken as typed.
            const folder = proposal.substring(0, proposal.lastIndexOf("/") + 1);
            for (const [typed, file] of [["typed name.png", "typed%20name.png"], ["a%20b.png", "a%2520b.png"],
                                         ["x%2Fy.png", "x%252Fy.png"], ["a#b.png", "a%23b.png"]]) {
                mouseClick(shotButton);
                tryCompare(dialog, "visible", true);
                typeFileName(typed);
                dialog.accept();
                tryCompare(dialog, "visible", false);
                waitForImage(saved, folder + file);
                compare(saved.sourceSize, Qt.size(320, 240), typed);
            }

            // A file that cannot be written is reported to the user.
            mouseClick(shotButton);
            tryCompare(dialog, "visible", true);
            typeFileName("no such folder/shot.png");
            ignoreWarning(/^Failed to write the screenshot .*no such folder\/shot\.png/);
            dialog.accept();
            tryVerify(() => findText(overlayItem(), qsTrId("screenshot_not_saved_title")), 5000);
            const gotIt = window.findNamed(overlayItem(), "dialog_popup_first_button_contained_area");
            waitUntilShown(gotIt);
            mouseClick(gotIt);
            tryVerify(() => !findText(overlayItem(), qsTrId("screenshot_not_saved_title")));

            // A page that goes closes its dialog.
            mouseClick(shotButton);
            tryCompare(dialog, "visible", true);
            compare(root.isDialogOpened, true);
            root.playerCtrl.changeSource(testHelper.fixtureUrl("h264"));
            tryCompare(screenLoader(root), "state", "fileNotSupported", 10000);
            compare(root.isDialogOpened, false);
        }
    }
}
