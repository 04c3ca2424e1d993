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

    RootTestCase {
        name: "VerificationDetails"

        property var root
        property var topBar

        function init() {
            testHelper.useTranslation("en");
        }

        function cleanup() {
            testHelper.useTranslation("");
        }

        function openPage(fixture, verdict) {
            root = openPlayer(fixture, verdict);
            topBar = window.findItem(screenLoader(root).item, item => item instanceof Vesq.TopControls);
            verify(topBar);
        }

        function overlayItem() {
            return window.findItem(root.contentItem, item => item.toString().startsWith("QQuickOverlay"));
        }

        // The item on the overlay that holds `item`: its popup's.
        function popupItemOf(item) {
            let popup = item;
            while (popup.parent && popup.parent !== overlayItem())
                popup = popup.parent;
            return popup;
        }

        // Clicks `item` once its popup has faded in: a popup takes no input before.
        function clickInPopup(item) {
            tryCompare(popupItemOf(item), "opacity", 1);
            mouseClick(item);
        }

        // The caption-over-value row titled `title` under `item`.
        function findRow(item, title) {
            return window.findItem(item, candidate => candidate.title === title && candidate.subtitle !== undefined
                                   && candidate.visible);
        }

        // Closes the popup of accessible prefix `prefix` by its cross.
        function closePopup(prefix) {
            mouseClick(window.findNamed(overlayItem(), prefix + "_header_navbar_right_button_icon"));
            tryVerify(() => !window.findNamed(overlayItem(), prefix + "_header_navbar_right_button_icon"));
        }

        // The details popup opened as the user opens it: the verdict, then "Details" in its dialog.
        // Returns the popup's item on the overlay.
        function openDetails(verdictKey) {
            const badge = findText(topBar, qsTrId(verdictKey)).parent;
            mouseClick(badge);
            tryVerify(() => findText(overlayItem(), qsTrId("details_button")));
            const gotIt = window.findNamed(overlayItem(), "dialog_popup_first_button_contained_area");
            verify(findText(gotIt, qsTrId("got_it_button")), "the dialog keeps its first button");
            clickInPopup(findText(overlayItem(), qsTrId("details_button")));
            tryVerify(() => findText(overlayItem(), qsTrId("verification_details")));
            const popup = popupItemOf(findText(overlayItem(), qsTrId("verification_details")));
            tryCompare(popup, "opacity", 1);
            // The verdict's dialog went when its details came.
            tryVerify(() => !findText(overlayItem(), qsTrId("got_it_button")));
            return popup;
        }

        function test_the_details_say_what_was_checked_data() {
            return [
                { tag: "verified, read at once", fixture: "signed_single_read", verdict: Vesq.verificationStatus.Verified,
                  badge: "original_file_title", reason: "reason_verified", notCovered: "unsigned_device_box",
                  macMarked: true, builtInKey: true },
                { tag: "a byte changed", fixture: "tampered_signed_byte", verdict: Vesq.verificationStatus.Tampered,
                  badge: "not_original_file_title", reason: "reason_signature_mismatch", notCovered: "nothing_unsigned",
                  macMarked: false, builtInKey: true },
                // Its issuer copied the built-in issuer's name, not its key.
                { tag: "a foreign issuer", fixture: "tampered_foreign_issuer", verdict: Vesq.verificationStatus.Tampered,
                  badge: "not_original_file_title", reason: "reason_foreign_issuer", notCovered: "nothing_unsigned",
                  macMarked: false, builtInKey: false },
                { tag: "another device", fixture: "tampered_common_name", verdict: Vesq.verificationStatus.Tampered,
                  badge: "not_original_file_title", reason: "reason_device_id_mismatch", notCovered: "nothing_unsigned",
                  macMarked: false, builtInKey: true, certificateName: "ZVNVR0043" }
            ];
        }

        function test_the_details_say_what_was_checked(data) {
            openPage(data.fixture, data.verdict);
            const popup = openDetails(data.badge);
            compare(findRow(popup, qsTrId("verdict_title")).subtitle, qsTrId(data.badge));
            compare(findRow(popup, qsTrId("verdict_reason")).subtitle, qsTrId(data.reason));
            // A file under a read lease shows every change: nothing to warn of.
            verify(!findRow(popup, qsTrId("watch_title")), "a warning of a watch that sees every change");
            verify(findRow(popup, qsTrId("not_signed_parts")).subtitle.includes(qsTrId(data.notCovered)));
            // The file's device ID beside the one the certificate names, both marked where they differ.
            const fileDevice = findRow(popup, qsTrId("device_id"));
            const certificateDevice = findRow(popup, qsTrId("certificate_common_name"));
            compare(fileDevice.subtitle, "ZVNVR0042", "the file's own device ID");
            compare(certificateDevice.subtitle, data.certificateName ?? "ZVNVR0042");
            const idStatus = data.certificateName ? Orvane.Style.ds4.status.ATTENTION : Orvane.Style.ds4.status.DEFAULT;
            compare(fileDevice.status, idStatus);
            compare(certificateDevice.status, idStatus);
            // Who issued the signer's certificate: the same name always, the built-in issuer's key
            // identifier and a "Yes" only where its key verified the certificate.
            const builtInKeyId = "4c:f8:00:37:03:dd:a7:43:dc:cd:81:17:7a:54:cd:b6:0e:3c:52:09";
            compare(findRow(popup, qsTrId("issuer_name_title")).subtitle, "CN=Zelvar Sample Device Issuer,O=Zelvar");
            compare(findRow(popup, qsTrId("key_identifier_title")).subtitle, builtInKeyId);
            const signerKeyId = findRow(popup, qsTrId("authority_key_id_title")).subtitle;
            verify(/^[0-9a-f]{2}(:[0-9a-f]{2}){19}$/.test(signerKeyId), signerKeyId);
            compare(signerKeyId === builtInKeyId, data.builtInKey);
            compare(findRow(popup, qsTrId("builtin_issuer_verified_title")).subtitle,
                    qsTrId(data.builtInKey ? "yes_text" : "no_text"));
            // The digest of all the file's bytes comes after the verdict; then it shows, and can be
            // selected.
            tryCompare(root.playerCtrl, "verificationRecordComplete", true, 10000);
            const digest = findRow(popup, qsTrId("sha256_title"));
            tryVerify(() => /^[0-9a-f]{64}$/.test(digest.subtitle));
            compare(digest.subtitle, root.playerCtrl.verificationRecord.file.sha256);
            verify(window.findItem(digest, item => item.selectByMouse === true && item.visible
                                   && item.text === digest.subtitle), "the digest can be selected");
            compare(findRow(popup, qsTrId("file_size")).subtitle, String(root.playerCtrl.verificationRecord.file.size));
            verify(window.findItem(popup, item => item.text === qsTrId("save_report_button") && item.visible));

            // The device information marks the MAC address where the signature leaves it out.
            closePopup("verification_details_popup");
            const info = window.findItem(screenLoader(root).item, item => item instanceof Vesq.BottomControls);
            mouseClick(findButton(info, Orvane.Style.icons.Info.M));
            tryVerify(() => findRow(overlayItem(), qsTrId("device_mac_address")));
            const marked = () => !!window.findItem(overlayItem(), item => item.text === qsTrId("mac_not_signed") && item.visible);
            tryCompare(popupItemOf(findRow(overlayItem(), qsTrId("device_mac_address"))), "opacity", 1);
            compare(marked(), data.macMarked);
            closePopup("device_info_popup");
        }

        // Every value of the details is a Tab stop that comes into view as the focus reaches it,
        // the last one too, in a window too low for them all; each reads as its value described by
        // its caption, and Ctrl+C on a digest puts exactly that digest on the clipboard.
        function test_every_value_is_a_stop_in_view() {
            openPage("signed_single_read", Vesq.verificationStatus.Verified);
            const popup = openDetails("original_file_title");
            tryCompare(root.playerCtrl, "verificationRecordComplete", true, 10000);
            const flickable = window.findNamed(popup, "verification_details_popup_scroll_view").flickableArea;
            verify(flickable.contentHeight > flickable.height, "the details do not fit the window");
            const captions = [];
            for (let i = 0; i < 80 && (captions.length < 2 || captions[0] !== captions[captions.length - 1]); ++i) {
                keyClick(Qt.Key_Tab);
                const stop = root.activeFocusItem;
                if (!stop || stop.Accessible.role !== Accessible.StaticText || popupItemOf(stop) !== popup)
                    continue;
                const top = stop.mapToItem(flickable, 0, 0).y;
                verify(top >= 0 && top + stop.height <= flickable.height,
                       stop.Accessible.description + " lies in view, at " + top + " of " + flickable.height);
                verify(stop.Accessible.name !== "", stop.Accessible.description);
                let row = stop;
                while (row.subtitle === undefined)
                    row = row.parent;
                compare(stop.Accessible.description, row.title);
                compare(stop.Accessible.name, row.subtitle);
                captions.push(stop.Accessible.description);
                if (stop.Accessible.description === qsTrId("signed_digest")) {
                    keyClick(Qt.Key_C, Qt.ControlModifier);
                    compare(window.clipboardText(), root.playerCtrl.verificationRecord.signature.signedDigest);
                }
            }
            captions.pop();
            const expected = ["verdict_title", "verdict_reason", "signed_bytes", "not_signed_parts", "signed_digest",
                              "device_id", "certificate_common_name", "issuer_name_title", "authority_key_id_title",
                              "builtin_issuer_verified_title", "serial_number", "fingerprint_sha256",
                              "certificate_validity", "recording_within_validity", "name_title", "key_identifier_title",
                              "fingerprint_sha256", "name_title", "file_size", "sha256_title", "checked_at"];
            compare(captions, expected.map(key => qsTrId(key)));
            verify(flickable.contentY > 0, "the last value scrolled the details");
        }

        // An earlier record never stays beside a new verdict: a write to the open file withdraws the
        // verdict, and the details go with it; once the file is quiet, the new verdict has its own.
        function test_the_details_go_with_their_verdict() {
            const copy = testHelper.copyOf(testHelper.fixtureUrl("signed_h264"));
            verify(copy.toString() !== "");
            root = openRoot(copy);
            // The verdict may come before the media player has loaded the file, and the page with it.
            tryCompare(screenLoader(root), "state", "player", 10000);
            tryCompare(root.playerCtrl, "verificationStatus", Vesq.verificationStatus.Verified, 10000);
            topBar = window.findItem(screenLoader(root).item, item => item instanceof Vesq.TopControls);
            openDetails("original_file_title");
            // A whole 16-byte free box after the signed bytes.
            verify(testHelper.appendToFile(copy, "\0\0\0\x10freeappended"));
            tryCompare(root.playerCtrl, "verificationStatus", Vesq.verificationStatus.InProgress, 5000);
            // They fade out at once; the file is verified again only after a second of quiet.
            tryVerify(() => !findText(overlayItem(), qsTrId("verification_details")), 600, "the details went with their verdict");
            compare(root.playerCtrl.verificationStatus, Vesq.verificationStatus.InProgress);
            tryCompare(root.playerCtrl, "verificationStatus", Vesq.verificationStatus.Tampered, 10000);
            compare(screenLoader(root).state, "player", "the page stayed");
            const next = openDetails("not_original_file_title");
            compare(findRow(next, qsTrId("verdict_reason")).subtitle, qsTrId("reason_signature_mismatch"));
            closePopup("verification_details_popup");

            // So does the verdict's own dialog.
            mouseClick(findText(topBar, qsTrId("not_original_file_title")).parent);
            tryVerify(() => findText(overlayItem(), qsTrId("file_not_original_title")));
            verify(testHelper.appendToFile(copy, "\0\0\0\x10freeappended"));
            tryCompare(root.playerCtrl, "verificationStatus", Vesq.verificationStatus.InProgress, 5000);
            tryVerify(() => !findText(overlayItem(), qsTrId("file_not_original_title")), 600, "the dialog went with its verdict");
            compare(root.playerCtrl.verificationStatus, Vesq.verificationStatus.InProgress);
        }

        // "Save report" asks for a name as the screenshot's save dialog does, proposes the video's,
        // and writes the PDF and its JSON; saving again asks first, naming both files.
        function test_save_report_writes_both_files_and_asks_before_replacing_them() {
            openPage("signed_single_read", Vesq.verificationStatus.Verified);
            tryCompare(root.playerCtrl, "verificationRecordComplete", true, 10000);
            const popup = openDetails("original_file_title");
            const save = () => clickInPopup(window.findItem(popup, item => item.text === qsTrId("save_report_button")
                                                            && item.visible));
            const fileDialog = findFileDialog(popup);
            verify(fileDialog);
            save();
            tryCompare(fileDialog, "visible", true);
            compare(root.isDialogOpened, true, "the window's keys keep still while the dialog is open");
            const proposal = fileDialog.selectedFile.toString();
            verify(proposal.endsWith("/signed_single_read.pdf"), proposal);
            const files = root.playerCtrl.reportFiles(proposal).map(url => url.toString());
            compare(files, [proposal, proposal.replace(/\.pdf$/, ".json")]);
            for (const file of files)
                verify(!testHelper.fileExists(file), "a fresh folder: " + file);
            fileDialog.accept();
            compare(root.isDialogOpened, false);
            tryVerify(() => files.every(file => testHelper.fileExists(file)), fileWrittenMs);

            save();
            tryCompare(fileDialog, "visible", true);
            fileDialog.accept();
            const question = messages.naming(qsTrId("files_exist_title"), files);
            tryVerify(() => findText(overlayItem(), question));
            clickInPopup(findText(overlayItem(), qsTrId("cancel_button")));
            // Not replacing goes back to the dialog.
            tryCompare(fileDialog, "visible", true);
            fileDialog.reject();

            // A report that cannot be written is told, with the file's name and the reason.
            save();
            tryCompare(fileDialog, "visible", true);
            keySequence(StandardKey.SelectAll);
            for (const character of "no such folder/report.pdf")
                keyClick(character);
            ignoreWarning(/^Failed to write the report .*no such folder\/report\.pdf/);
            fileDialog.accept();
            tryVerify(() => findText(overlayItem(), qsTrId("report_not_saved_title")), 5000);
            verify(window.findItem(overlayItem(), item => item.text?.startsWith?.("report.pdf: ") && item.visible),
                   "the message names the file");
            clickInPopup(findText(overlayItem(), qsTrId("got_it_button")));
            tryVerify(() => !findText(overlayItem(), qsTrId("report_not_saved_title")));
            closePopup("verification_details_popup");
        }

        function brightness(image, x, y) {
            const pixel = Qt.color(image.pixel(x, y));
            return (pixel.r + pixel.g + pixel.b) / 3;
        }

        // Pixels about white in a band of the picture: text drawn there.
        function lightPixels(image, left, right, top, bottom) {
            let count = 0;
            for (let y = top; y < bottom; ++y)
                for (let x = left; x < right; ++x)
                    count += brightness(image, x, y) > 0.75 ? 1 : 0;
            return count;
        }

        // Pixels of about the colour in a band of the picture: the cores of text drawn in it.
        function colouredPixels(image, colour, left, right, top, bottom) {
            const wanted = Qt.color(colour);
            let count = 0;
            for (let y = Math.round(top); y < bottom; ++y)
                for (let x = Math.round(left); x < right; ++x) {
                    const pixel = Qt.color(image.pixel(x, y));
                    count += Math.abs(pixel.r - wanted.r) + Math.abs(pixel.g - wanted.g) + Math.abs(pixel.b - wanted.b) < 0.1
                        ? 1 : 0;
                }
            return count;
        }

        function grabAndKeep(name) {
            return window.grabAndKeep(root.contentItem, name);
        }

        function test_drawn_verdict_dialog_data() {
            return [
                { tag: "byte-changed", fixture: "tampered_signed_byte", text: "file_not_original_descr" },
                { tag: "foreign-issuer", fixture: "tampered_foreign_issuer", text: "reason_foreign_issuer" },
                { tag: "another-device", fixture: "tampered_common_name", text: "reason_device_id_mismatch" }
            ];
        }

        // The verdict's dialog drawn for a changed byte, a foreign issuer and another device, in
        // English and German: each says what was found.
        function test_drawn_verdict_dialog(data) {
            if (Qt.platform.pluginName === "offscreen")
                skip("layers draw nothing in the software renderer: run under Xvfb");
            openPage(data.fixture, Vesq.verificationStatus.Tampered);
            tryCompare(root.playerCtrl, "verificationRecordComplete", true, 10000);
            const page = grabImage(root.contentItem);
            for (const language of ["en", "de"]) {
                testHelper.useTranslation(language);
                mouseClick(findText(topBar, qsTrId("not_original_file_title")).parent);
                tryVerify(() => findText(overlayItem(), qsTrId(data.text)));
                const gotIt = window.findNamed(overlayItem(), "dialog_popup_first_button_contained_area");
                tryCompare(popupItemOf(gotIt), "opacity", 1);
                verify(!grabAndKeep("verdict-dialog-" + data.tag + "-" + language).equals(page), "the dialog shows");
                mouseClick(gotIt);
                tryVerify(() => !findText(overlayItem(), qsTrId(data.text)));
            }
        }

        // Details of a verified export that neither a read lease nor its dates watch (run through
        // tests/support/on_unwatched_file_system.sh): the warning's row, drawn in English and
        // German, where the details of a watched export have none.
        function test_drawn_partial_watch() {
            if (Qt.platform.pluginName === "offscreen")
                skip("layers draw nothing in the software renderer: run under Xvfb");
            const url = testHelper.unwatchedExportUrl();
            if (url.toString() === "")
                skip("no unwatched export: run through tests/support/on_unwatched_file_system.sh");
            ignoreWarning(new RegExp("^A read lease on .* cannot be had: Permission denied - a program holding it open "
                                     + "for writing cannot be seen$"));
            root = openRoot(url);
            tryCompare(screenLoader(root), "state", "player", 10000);
            tryCompare(root.playerCtrl, "verificationStatus", Vesq.verificationStatus.Verified, 10000);
            topBar = window.findItem(screenLoader(root).item, item => item instanceof Vesq.TopControls);
            tryCompare(root.playerCtrl, "verificationRecordComplete", true, 10000);
            let last = grabImage(root.contentItem);
            for (const language of ["en", "de"]) {
                testHelper.useTranslation(language);
                const popup = openDetails("original_file_title");
                const row = findRow(popup, qsTrId("watch_title"));
                verify(row && row.visible, "the warning's row shows");
                verify(row.subtitle.startsWith(qsTrId("watch_changes_unseen")), row.subtitle);
                const opened = grabAndKeep("partial-watch-" + language);
                verify(!opened.equals(last), "the popup shows, in its language");
                // The row's warning is drawn in the attention colour, which nothing else of a
                // verified export's details uses.
                const box = row.mapToItem(root.contentItem, 0, 0);
                verify(colouredPixels(opened, Orvane.Style.ds4.figure.attention, box.x, box.x + row.width, box.y,
                                      box.y + row.height) > 20, "the warning is drawn");
                closePopup("verification_details_popup");
                last = opened;
            }
        }

        function test_drawn_details_data() {
            return [
                { tag: "verified", fixture: "signed_single_read", verdict: Vesq.verificationStatus.Verified,
                  badge: "original_file_title" },
                { tag: "tampered", fixture: "tampered_signed_byte", verdict: Vesq.verificationStatus.Tampered,
                  badge: "not_original_file_title" },
                { tag: "foreign-issuer", fixture: "tampered_foreign_issuer", verdict: Vesq.verificationStatus.Tampered,
                  badge: "not_original_file_title" }
            ];
        }

        // The popup drawn for each verdict in English, German and Russian: as it opens, then
        // scrolled to its end; each picture differs from the one before.
        function test_drawn_details(data) {
            if (Qt.platform.pluginName === "offscreen")
                skip("layers draw nothing in the software renderer: run under Xvfb");
            openPage(data.fixture, data.verdict);
            tryCompare(root.playerCtrl, "verificationRecordComplete", true, 10000);
            const page = grabImage(root.contentItem);
            let last = page;
            for (const language of ["en", "de", "ru"]) {
                testHelper.useTranslation(language);
                const popup = openDetails(data.badge);
                const flick = window.findItem(popup, item => item instanceof Flickable && item.contentHeight > item.height + 1);
                verify(flick, "the details are taller than the popup: they scroll");
                const opened = grabAndKeep(data.tag + "-" + language + "-open");
                verify(!opened.equals(last), "the popup shows");
                // The title is drawn light on the popup's header, where the page shows the video.
                const header = popup.mapToItem(root.contentItem, 0, 0);
                const band = [header.x + 100, header.x + popup.width - 100, header.y + 16, header.y + 44];
                verify(lightPixels(opened, ...band) > 50, "the popup's title is drawn");
                compare(lightPixels(page, ...band), 0, "no light text there on the page");
                flick.contentY = flick.contentHeight - flick.height;
                const scrolled = grabAndKeep(data.tag + "-" + language + "-scrolled");
                verify(!scrolled.equals(opened), "the scrolled rows show");
                verify(window.findItem(popup, item => item.text === qsTrId("save_report_button") && item.visible));
                closePopup("verification_details_popup");
                last = scrolled;
            }
            // The device information of the same export, its MAC address marked where the
            // signature leaves it out.
            testHelper.useTranslation("en");
            const bottomBar = window.findItem(screenLoader(root).item, item => item instanceof Vesq.BottomControls);
            mouseClick(findButton(bottomBar, Orvane.Style.icons.Info.M));
            tryVerify(() => findRow(overlayItem(), qsTrId("device_mac_address")));
            tryCompare(popupItemOf(findRow(overlayItem(), qsTrId("device_mac_address"))), "opacity", 1);
            verify(!grabAndKeep(data.tag + "-information").equals(page));
            closePopup("device_info_popup");
        }
    }
}
