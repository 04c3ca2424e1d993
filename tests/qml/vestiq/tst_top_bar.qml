import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Windows as OrvaneWindows
import ZelvarTest
import vestiq as Vesq

// The top bar on a stand-in facade with the player core's names, whose verdict, file name and
// screenshot proposal a test sets at will.
TestHost {
    id: window

    // How the screens' messages name files.
    Vesq.MessageDialogs {
        id: messages
    }

    // A dark page under the bar, on which light text that strays shows.
    Rectangle {
        anchors.fill: parent
        color: "black"
    }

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
            property int badge: Vesq.verdictBadge.Verifying
            // What the record says once it has come; empty before.
            property string dialogText: ""
            // As the facade words each badge.
            readonly property var wordedVerdict: [
                { word: qsTrId("veryfying_process"), tone: "pending", dialogTitle: "", dialogText: "" },
                { word: qsTrId("original_file_title"), tone: "good", dialogTitle: qsTrId("file_is_original_title"),
                  dialogText: dialogText },
                { word: qsTrId("not_original_file_title"), tone: "bad", dialogTitle: qsTrId("file_not_original_title"),
                  dialogText: dialogText }
            ][badge]
            property bool hasAudio: true
            property bool muted: false
            // A screenshot or report waits for the file's bytes to be compared.
            property bool savePending: false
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

            signal screenshotSaveFailed(url file, string reason)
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
            testHelper.useTranslation("");
        }

        // The badge that reads `text`, and its label.
        function findLabel(text) {
            return window.findItem(bar, item => item.text === text && item.textFormat !== undefined);
        }

        function findButton(icon) {
            return window.findItem(bar, item => item.isActive !== undefined && item.icon?.toString() === icon.toString());
        }

        function findFileDialog() {
            const shot = findButton(Orvane.Style.icons.Photo.M);
            for (let i = 0; i < shot.data.length; ++i) {
                if (shot.data[i].fileMode !== undefined)
                    return shot.data[i];
            }
            return null;
        }

        function test_the_verdict_badge_follows_the_check_data() {
            const badge = Vesq.verdictBadge;
            return [
                { tag: "verified", badge: badge.Verified, state: "Verified", text: "original_file_title",
                  colour: "#5ae4af", clickable: true, stays: false },
                { tag: "tampered", badge: badge.Tampered, state: "Tampered", text: "not_original_file_title",
                  colour: "#ff725c", clickable: true, stays: false },
                { tag: "verifying", badge: badge.Verifying, state: "InProgress", text: "veryfying_process",
                  colour: "#adadad", clickable: false, stays: true }
            ];
        }

        function test_the_verdict_badge_follows_the_check(data) {
            standIn.badge = data.badge;
            const label = findLabel(qsTrId(data.text));
            verify(label);
            const badge = label.parent;
            compare(badge.state, data.state);
            compare(Qt.color(badge.statusColors.backgroundColor), Qt.color(data.colour));
            compare(badge.clickEnabled, data.clickable);
            compare(bar.shouldBeVisible, data.stays);
        }

        // The verdict's dialog says what the record found, also when it was opened a moment before
        // the record came: its text follows.
        function test_the_verdict_dialog_says_the_reason_once_it_comes() {
            standIn.badge = Vesq.verdictBadge.Tampered;
            mouseClick(findLabel(qsTrId("not_original_file_title")).parent);
            tryVerify(() => bar.verdictDialog && bar.verdictDialog.visible);
            const dialog = bar.verdictDialog;
            compare(dialog.title, qsTrId("file_not_original_title"));
            compare(dialog.subtitle, "");
            standIn.dialogText = qsTrId("reason_foreign_issuer");
            compare(dialog.subtitle, qsTrId("reason_foreign_issuer"));
            dialog.close();
            tryVerify(() => !bar.verdictDialog || !bar.verdictDialog.visible);
        }

        // Names from a file are shown as they are, never as markup, and on one line.
        function test_the_file_name_stays_one_line_of_plain_text_data() {
            return [
                { tag: "markup", name: "<b>front</b> &amp; <a href=\"https://example.com\">back</a>.mp4",
                  shown: "<b>front</b> &amp; <a href=\"https://example.com\">back</a>.mp4" },
                { tag: "line breaks", name: "front\nback\r\nside\u2028gate\u2029.mp4", shown: "front back side gate .mp4" }
            ];
        }

        function test_the_file_name_stays_one_line_of_plain_text(data) {
            standIn.mediaFileName = data.name;
            const label = findLabel(data.shown);
            verify(label);
            compare(label.textFormat, Text.PlainText);
            compare(label.lineCount, 1);
            compare(label.parent.height, 20);
            standIn.mediaFileName = "";
            verify(!label.parent.visible);
        }

        // However long the file's name, the verdict stays whole left of the buttons; the name
        // gives way, cut with an ellipsis.
        function test_a_long_file_name_leaves_the_verdict_in_view_data() {
            return [
                { tag: "Latin", name: "a_very_long_export_name_".repeat(9) + "end.mp4" },
                { tag: "right to left and emoji", name: "\u062A\u0635\u062F\u064A\u0631 \uD83D\uDCF7 ".repeat(40) + ".mp4" },
                { tag: "no spaces to wrap at", name: "N".repeat(300) + ".mp4" }
            ];
        }

        function test_a_long_file_name_leaves_the_verdict_in_view(data) {
            standIn.badge = Vesq.verdictBadge.Tampered;
            standIn.mediaFileName = data.name;
            const verdict = findLabel(qsTrId("not_original_file_title")).parent;
            const mute = findButton(Orvane.Style.icons.Volume.M);
            verify(verdict.visible);
            // The badges' row lays itself out anew before the next frame.
            const nameBadge = verdict.parent.children[0];
            tryVerify(() => verdict.x === nameBadge.width + 4);
            verify(verdict.mapToItem(bar, verdict.width, 0).x <= mute.mapToItem(bar, 0, 0).x - 8,
                   "the verdict ends before the buttons");
            const name = window.findItem(nameBadge, item => item.textFormat !== undefined);
            verify(name.text.endsWith("\u2026"), "the name is cut");
            verify(nameBadge.visible);
            compare(name.lineCount, 1);
            verify(name.text.length < data.name.length);
            compare(name.text.substring(0, 4), data.name.substring(0, 4));
        }

        function test_the_date_follows_the_playhead() {
            verify(findLabel("at 0"));
            standIn.timelineController.timestamp = 1700000000000;
            verify(findLabel("at 1700000000000"));
        }

        // A new second under a faded-out bar would draw the window for nothing.
        function test_the_date_holds_still_while_the_bar_is_faded_out() {
            bar.opacity = 0;
            tryCompare(bar, "opacity", 0);
            standIn.timelineController.timestamp = 1700000000000;
            verify(findLabel("at 0"));
            verify(!findLabel("at 1700000000000"));
            bar.opacity = 1;
            tryVerify(() => findLabel("at 1700000000000"));
        }

        function test_the_screenshot_waits_for_a_frame() {
            const shot = findButton(Orvane.Style.icons.Photo.M);
            compare(shot.isEnabled, false);
            mouseClick(shot);
            compare(standIn.calls, []);
            bar.hasFrame = true;
            compare(shot.isEnabled, true);
        }

        // A screenshot that waits for the file's bytes to be compared shows a spinner in the
        // button's place, keeps the bar on screen and takes no second screenshot meanwhile.
        function test_a_waiting_save_shows_its_spinner() {
            standIn.badge = Vesq.verdictBadge.Verified;
            bar.hasFrame = true;
            const shot = findButton(Orvane.Style.icons.Photo.M);
            const spinner = window.findNamed(bar, "screenshotButton_save_spinner");
            verify(spinner);
            compare(spinner.visible, false);
            compare(bar.shouldBeVisible, false);
            standIn.savePending = true;
            compare(spinner.visible, true);
            compare(shot.isEnabled, false);
            compare(bar.shouldBeVisible, true);
            mouseClick(shot);
            compare(standIn.calls, []);
            standIn.savePending = false;
            compare(spinner.visible, false);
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
            mouseClick(findButton(Orvane.Style.icons.Photo.M));
            tryCompare(dialog, "visible", true);
            compare(dialog.currentFolder.toString(), data.folder);
            compare(bar.shouldBeVisible, true);
            verify(window.findItem(windowContent(), item => item.text === qsTrId("save_button") && item.checkable !== undefined && item.visible),
                   "the accept button reads as saving");
            dialog.reject();
            tryCompare(dialog, "visible", false);
            compare(standIn.calls, ["prepare", "discard"]);
        }

        function windowContent() {
            return window.Window.window.contentItem;
        }

        // The message dialog's button or title that reads `text`, once the dialog shows it.
        function dialogText(text) {
            let found = null;
            tryVerify(() => (found = window.findItem(windowContent(), item => item.text === text && item.Accessible.role === Accessible.Paragraph
                                              && item.visible)) !== null, 2000, text);
            return found;
        }

        // A file that exists is replaced only when the user says so; otherwise the save dialog
        // comes back with the frame still kept. So is a link, which the save replaces, even one
        // that leads nowhere.
        function test_saving_over_a_file_asks_first_data() {
            const folder = testHelper.folderWithFiles(["older_shot.png"]).toString();
            const name = "older_shot.png";
            const clip = folder + "/" + name;
            const link = folder + "/link.png";
            verify(testHelper.makeLink(link, "/nonexistent/elsewhere.png"));
            return [
                { tag: "a link that leads nowhere, replaced", proposal: link, name: "link.png",
                  answer: qsTrId("replace_button"), calls: ["prepare", "save " + link] },
                { tag: "a new file is saved at once", proposal: folder + "/new_shot.png", answer: "",
                  calls: ["prepare", "save " + folder + "/new_shot.png"] },
                { tag: "an existing file, replaced", proposal: clip, name: name, answer: qsTrId("replace_button"), calls: ["prepare", "save " + clip] },
                { tag: "an existing file, kept: back to the dialog", proposal: clip, name: name, answer: qsTrId("cancel_button"),
                  calls: ["prepare", "discard"] }
            ];
        }

        function test_saving_over_a_file_asks_first(data) {
            standIn.proposal = data.proposal;
            bar.hasFrame = true;
            const dialog = findFileDialog();
            mouseClick(findButton(Orvane.Style.icons.Photo.M));
            tryCompare(dialog, "visible", true);
            dialog.accept();
            tryCompare(dialog, "visible", false);
            if (data.answer !== "") {
                dialogText(messages.naming(qsTrId("screenshot_file_exists"), [data.name]));
                compare(standIn.calls, ["prepare"], "nothing written before the answer");
                const answer = dialogText(data.answer);
                // A popup takes no input while it fades in.
                tryCompare(popupItemOf(answer), "opacity", 1);
                mouseClick(answer);
            }
            if (data.answer === qsTrId("cancel_button")) {
                tryCompare(dialog, "visible", true);
                compare(dialog.selectedFile.toString(), data.proposal);
                dialog.reject();
                tryCompare(dialog, "visible", false);
            }
            tryCompare(standIn, "calls", data.calls);
        }

        // The listed entry of the open save dialog that names `name`, once listed.
        function listedEntry(name) {
            let entry = null;
            tryVerify(() => (entry = window.findItem(windowContent(), item => item.fileName === name && item.fileUrl !== undefined
                                                     && item.visible)) !== null, 5000, name);
            return entry;
        }

        // Enter saves under the name in the field, in a folder whose list holds other pictures;
        // a file of the list is replaced only once the user has picked it and said so.
        function test_enter_saves_under_the_name_in_the_field_data() {
            return [
                { tag: "the proposed name", typed: "", picked: "", saved: "new_shot.png" },
                { tag: "a typed name", typed: "typed shot.png", picked: "", saved: "typed%20shot.png" },
                { tag: "a picked file, after the question", typed: "", picked: "aaa.png", saved: "aaa.png" }
            ];
        }

        function test_enter_saves_under_the_name_in_the_field(data) {
            const folder = testHelper.folderWithFiles(["aaa.png", "older_shot.png", "notes.txt"]).toString();
            standIn.proposal = folder + "/new_shot.png";
            bar.hasFrame = true;
            const dialog = findFileDialog();
            mouseClick(findButton(Orvane.Style.icons.Photo.M));
            tryCompare(dialog, "visible", true);
            listedEntry("aaa.png");
            if (data.typed !== "") {
                keySequence(StandardKey.SelectAll);
                for (const character of data.typed)
                    keyClick(character);
            }
            if (data.picked !== "")
                mouseClick(listedEntry(data.picked));
            keyClick(Qt.Key_Return);
            tryCompare(dialog, "visible", false);
            if (data.picked !== "") {
                dialogText(messages.naming(qsTrId("screenshot_file_exists"), [data.picked]));
                compare(standIn.calls, ["prepare"], "nothing written before the answer");
                const replace = dialogText(qsTrId("replace_button"));
                tryCompare(popupItemOf(replace), "opacity", 1);
                mouseClick(replace);
            }
            tryCompare(standIn, "calls", ["prepare", "save " + folder + "/" + data.saved]);
        }

        // The save dialog and its question speak the user's language.
        function test_the_save_dialogs_speak_the_users_language_data() {
            return [
                { tag: "English", language: "en", save: "Save", question: "\u201Colder_shot.png\u201D already exists", replace: "Replace",
                  failure: "The screenshot was not saved" },
                { tag: "German", language: "de", save: "Speichern", question: "\u201Eolder_shot.png\u201C ist bereits vorhanden",
                  replace: "Ersetzen", failure: "Das Bildschirmfoto wurde nicht gespeichert" },
                { tag: "Russian", language: "ru", save: "Сохранить", question: "\u00ABolder_shot.png\u00BB уже существует",
                  replace: "Заменить", failure: "Снимок экрана не сохранён" },
                // Keys show where a language file has no texts; the question still names the file.
                { tag: "Azerbaijani", language: "az", save: "save_button", question: "screenshot_file_exists: older_shot.png",
                  replace: "replace_button", failure: "screenshot_not_saved_title" }
            ];
        }

        function test_the_save_dialogs_speak_the_users_language(data) {
            testHelper.useTranslation(data.language);
            standIn.proposal = testHelper.folderWithFiles(["older_shot.png"]).toString() + "/older_shot.png";
            bar.hasFrame = true;
            const dialog = findFileDialog();
            mouseClick(findButton(Orvane.Style.icons.Photo.M));
            tryCompare(dialog, "visible", true);
            verify(window.findItem(windowContent(), item => item.text === data.save && item.checkable !== undefined && item.visible));
            dialog.accept();
            dialogText(data.question);
            const replace = dialogText(data.replace);
            tryCompare(popupItemOf(replace), "opacity", 1);
            mouseClick(replace);
            standIn.screenshotSaveFailed(standIn.proposal, "No space left on device");
            dialogText(data.failure);
            testHelper.useTranslation("");
        }

        function test_a_failed_write_tells_the_user() {
            standIn.screenshotSaveFailed("file:///home/user/Pictures/a%2520b.png", "Permission denied");
            const title = dialogText(qsTrId("screenshot_not_saved_title"));
            verify(dialogText("a%20b.png: Permission denied"));
            const gotIt = dialogText(qsTrId("got_it_button"));
            tryCompare(popupItemOf(gotIt), "opacity", 1);
            mouseClick(gotIt);
            tryVerify(() => !title.visible);
        }

        // What the mends change on screen, drawn by a real renderer (the dialogs are masked
        // layers): run under Xvfb by tst_qml_vestiq_pixels. Each picture is taken before and
        // after a change; they stay in artefacts/top-bar of the build folder.
        function grabAndKeep(name) {
            return window.grabAndKeep(window, name);
        }

        // The drawn cases show the English texts, whose widths a person can judge in the pictures.
        function startDrawing() {
            if (Qt.platform.pluginName === "offscreen")
                skip("layers draw nothing in the software renderer: run under Xvfb");
            testHelper.useTranslation("en");
        }

        function brightness(image, x, y) {
            const pixel = Qt.color(image.pixel(x, y));
            return (pixel.r + pixel.g + pixel.b) / 3;
        }

        // Light pixels in a band of the picture: text drawn there.
        function lightPixels(image, left, right, top, bottom) {
            let count = 0;
            for (let y = top; y < bottom; ++y)
                for (let x = left; x < right; ++x)
                    count += brightness(image, x, y) > 0.3 ? 1 : 0;
            return count;
        }

        function test_drawn_file_name_keeps_to_its_badge() {
            startDrawing();
            standIn.mediaFileName = "front entrance camera\nsecond line of the name.mp4";
            const name = findLabel("front entrance camera second line of the name.mp4").parent;
            const date = findLabel("at 0").parent;
            verify(name.width > date.width + 40);
            // Right of the date badge, on the date badge's row: only the dark page.
            const band = [date.x + date.width + 12, name.x + name.width, 28, 48];
            const first = grabAndKeep("file-name-on-one-line");
            compare(lightPixels(first, ...band), 0, "nothing of the name below its badge");
            verify(lightPixels(first, name.x + 8, name.x + name.width - 8, 8, 28) > 20, "the name is drawn in its badge");
            standIn.mediaFileName = "other\nname.mp4";
            const second = grabAndKeep("file-name-changed");
            verify(!first.equals(second), "the new name shows");
            compare(lightPixels(second, ...band), 0);
        }

        // Pixels of about `colour` in a band of the picture.
        function colourPixels(image, colour, left, right, top, bottom) {
            let count = 0;
            for (let y = top; y < bottom; ++y)
                for (let x = left; x < right; ++x) {
                    const pixel = Qt.color(image.pixel(x, y));
                    count += Math.abs(pixel.r - colour.r) + Math.abs(pixel.g - colour.g) + Math.abs(pixel.b - colour.b) < 0.1 ? 1 : 0;
                }
            return count;
        }

        function test_drawn_verdict_beside_a_long_file_name() {
            startDrawing();
            standIn.badge = Vesq.verdictBadge.Tampered;
            standIn.mediaFileName = "a_very_long_export_name_".repeat(9) + "end.mp4";
            const mute = findButton(Orvane.Style.icons.Volume.M);
            const band = [0, mute.mapToItem(bar, 0, 0).x, 8, 28];
            verify(findLabel("Tampered"), "the English verdict, as a person reads it in the picture");
            const tampered = grabAndKeep("verdict-beside-a-long-name-tampered");
            verify(colourPixels(tampered, Qt.color("#ff725c"), ...band) > 200, "the Tampered badge shows");
            standIn.badge = Vesq.verdictBadge.Verified;
            const verified = grabAndKeep("verdict-beside-a-long-name-verified");
            verify(!tampered.equals(verified), "the new verdict shows");
            verify(colourPixels(verified, Qt.color("#5ae4af"), ...band) > 200, "the Verified badge shows");
            compare(colourPixels(verified, Qt.color("#ff725c"), ...band), 0);
        }

        // The popup item of the message dialog that shows `textItem`: the item on the window's
        // overlay that holds it.
        function popupItemOf(textItem) {
            let item = textItem;
            while (item.parent && !item.parent.toString().startsWith("QQuickOverlay"))
                item = item.parent;
            return item;
        }

        // Whether the picture shows the open dialog at `point`, 4 pixels inside its left edge,
        // rather than the dark page.
        function dialogShown(image, point) {
            return brightness(image, point.x, point.y) > 0.1;
        }

        // Grabs and keeps the picture once the dialog of `textItem` has faded in; also returns
        // the point where it is seen.
        function grabDialog(textItem, name) {
            const popup = popupItemOf(textItem);
            tryCompare(popup, "opacity", 1);
            const point = popup.mapToItem(window, 4, popup.height / 2);
            return { image: grabAndKeep(name), point: point };
        }

        function test_drawn_question_before_replacing() {
            startDrawing();
            const clip = testHelper.folderWithFiles(["older_shot.png"]).toString() + "/older_shot.png";
            standIn.proposal = clip;
            bar.hasFrame = true;
            const dialog = findFileDialog();
            mouseClick(findButton(Orvane.Style.icons.Photo.M));
            tryCompare(dialog, "visible", true);
            dialog.accept();
            tryCompare(dialog, "visible", false);
            const before = grabAndKeep("before-the-question");
            const replace = dialogText(qsTrId("replace_button"));
            const question = grabDialog(replace, "replace-question");
            verify(dialogShown(question.image, question.point), "the question is drawn");
            verify(!dialogShown(before, question.point));
            verify(!before.equals(question.image));
            mouseClick(replace);
            tryCompare(standIn, "calls", ["prepare", "save " + clip]);
            tryVerify(() => !dialogShown(grabImage(window), question.point), 2000, "the question goes");
            grabAndKeep("after-the-question");
        }

        function test_drawn_failure_message() {
            startDrawing();
            const before = grabAndKeep("before-the-failure");
            standIn.screenshotSaveFailed("file:///home/user/Pictures/shot.png", "No space left on device");
            const gotIt = dialogText(qsTrId("got_it_button"));
            const message = grabDialog(gotIt, "failure-message");
            verify(dialogShown(message.image, message.point), "the message is drawn");
            verify(!dialogShown(before, message.point));
            verify(!before.equals(message.image));
            mouseClick(gotIt);
            tryVerify(() => !dialogShown(grabImage(window), message.point), 2000, "the message goes");
        }
    }
}
