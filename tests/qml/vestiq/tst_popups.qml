import QtQuick
import QtTest
import ZelvarTest
import vestiq as Vesq

TestHost {
    id: window

    Component {
        id: deviceInfoComponent

        Vesq.DeviceInfoPopup {}
    }

    Component {
        id: helpComponent

        Vesq.HelpPopup {}
    }

    TestCase {
        name: "Popups"
        when: windowShown

        readonly property var fullInfo: ({
                "unitMAC": "00:1B:3C:5D:7E:9F",
                "deviceID": "ZVNVR0042",
                "cameraName": "Front entrance",
                "startingOn": "March 15, 11:00:00",
                "endingOn": "March 15, 11:00:02",
                "durationMs": 3723000,
                "resolution": Qt.size(1920, 1080),
                "videoCodec": "H.264"
            })

        function openedPopup(component, properties) {
            const popup = createTemporaryObject(component, window, properties);
            popup.open();
            tryCompare(popup, "opened", true);
            return popup;
        }

        // The value shown under the caption `key`.
        function valueOf(popup, key) {
            const row = findRow(popup.contentItem, qsTrId(key));
            verify(row, "no row " + key);
            return row.subtitle;
        }

        // The row titled `title`.
        function findRow(item, title) {
            if (item.title === title && item.subtitle !== undefined)
                return item;
            for (let i = 0; i < item.children.length; ++i) {
                const found = findRow(item.children[i], title);
                if (found)
                    return found;
            }
            return null;
        }

        // Some tests lower or raise the window.
        function cleanup() {
            window.height = 600;
        }

        function test_the_device_information_rows() {
            // A window of the player's least height, 712: the popup's own height fits.
            window.height = 712;
            const popup = openedPopup(deviceInfoComponent, { "deviceInfo": fullInfo });
            compare(popup.height, 638);
            compare(popup.width, 500);
            compare(valueOf(popup, "device_mac_address"), "00:1B:3C:5D:7E:9F");
            compare(valueOf(popup, "device_id"), "ZVNVR0042");
            compare(valueOf(popup, "starting_from"), "March 15, 11:00:00");
            compare(valueOf(popup, "ending_at"), "March 15, 11:00:02");
            compare(valueOf(popup, "recording_duration"), "1 h 2 m 3 s");
            compare(valueOf(popup, "camera_resolution_title"), "1920x1080");
            compare(valueOf(popup, "codec_camera"), "H.264");
            verify(window.findNamed(popup.contentItem, "device_info_popup_fragment_preferences_title_text"));
        }

        // A window lower than the popup, as on a small screen: the popup keeps to the popups'
        // greatest height, with its header and cross inside the window.
        function test_the_device_popup_fits_a_low_window() {
            compare(window.height, 600);
            const popup = openedPopup(deviceInfoComponent, { "deviceInfo": fullInfo });
            compare(popup.height, 600 - 64);
            const cross = window.findNamed(popup.contentItem, "device_info_popup_header_navbar_right_button_icon");
            verify(cross, "the header's cross");
            const top = cross.mapToItem(window, 0, 0).y;
            verify(top >= 0 && top + cross.height <= window.height, "the cross lies in the window, at " + top);
        }

        function test_durations_data() {
            return [
                { tag: "an hour, two minutes and three seconds", ms: 3723000, text: "1 h 2 m 3 s" },
                { tag: "two minutes and three seconds", ms: 123000, text: "2 m 3 s" },
                { tag: "seconds rounded", ms: 45400, text: "45 s" },
                { tag: "an hour and five seconds", ms: 3605000, text: "1 h 0 m 5 s" },
                { tag: "exactly one hour", ms: 3600000, text: "1 h 0 m 0 s" },
                { tag: "59 seconds", ms: 59000, text: "59 s" },
                { tag: "nothing", ms: 0, text: "0 s" },
                { tag: "59.5 seconds round up to a minute", ms: 59500, text: "1 m 0 s" },
                { tag: "1 m 59.6 s rounds up to two minutes", ms: 119600, text: "2 m 0 s" },
                { tag: "59 m 59.5 s rounds up to an hour", ms: 3599500, text: "1 h 0 m 0 s" },
                { tag: "half a second rounds up", ms: 500, text: "1 s" },
                { tag: "no duration known", ms: undefined, text: "" },
                { tag: "a duration that is no number", ms: NaN, text: "" }
            ];
        }

        function test_durations(data) {
            const info = Object.assign({}, fullInfo, { "durationMs": data.ms });
            const popup = openedPopup(deviceInfoComponent, { "deviceInfo": info });
            compare(valueOf(popup, "recording_duration"), data.text);
        }

        function test_missing_facts_leave_their_rows_empty() {
            const popup = openedPopup(deviceInfoComponent, {
                "deviceInfo": { "deviceID": "ZVNVR0042", "resolution": Qt.size(-1, -1) }
            });
            compare(valueOf(popup, "device_id"), "ZVNVR0042");
            compare(valueOf(popup, "camera_resolution_title"), "-1x-1");
            compare(valueOf(popup, "starting_from"), "");
            compare(valueOf(popup, "ending_at"), "");
            compare(valueOf(popup, "device_mac_address"), "");
            compare(valueOf(popup, "codec_camera"), "");
        }

        // What the file says of its source is shown as it is, never as markup or a link.
        function test_device_texts_stay_plain_text() {
            const markup = "<b>ZV</b> &amp; <a href=\"https://example.com\">NVR</a>";
            const popup = openedPopup(deviceInfoComponent, { "deviceInfo": Object.assign({}, fullInfo, { "deviceID": markup }) });
            const label = findLabel(popup.contentItem, markup);
            verify(label);
            compare(label.textFormat, Text.PlainText);
        }

        function findLabel(item, text) {
            if (item.text === text && item.textFormat !== undefined)
                return item;
            for (let i = 0; i < item.children.length; ++i) {
                const found = findLabel(item.children[i], text);
                if (found)
                    return found;
            }
            return null;
        }

        function test_the_cross_and_escape_close_the_popups_data() {
            return [
                { tag: "device information, cross", component: deviceInfoComponent, prefix: "device_info_popup", key: null },
                { tag: "help, cross", component: helpComponent, prefix: "help_popup", key: null },
                { tag: "help, escape", component: helpComponent, prefix: "help_popup", key: Qt.Key_Escape }
            ];
        }

        function test_the_cross_and_escape_close_the_popups(data) {
            const popup = openedPopup(data.component, data.component === deviceInfoComponent ? { "deviceInfo": fullInfo } : {});
            const closed = window.signalSpy(popup, "closed");
            if (data.key === null)
                mouseClick(window.findNamed(popup.contentItem, data.prefix + "_header_navbar_right_button_icon"));
            else
                keyClick(data.key);
            tryCompare(closed, "count", 1);
        }

        // Taller than the window, the device information scrolls from the keyboard wherever its
        // focus is, the cross in its header included, and End shows its last row whole.
        function test_the_device_information_scrolls_with_keys_data() {
            return [
                { tag: "Down", key: Qt.Key_Down, from: 0, to: 40 },
                { tag: "PageDown", key: Qt.Key_PageDown, from: 0, page: 1 },
                { tag: "Up", key: Qt.Key_Up, from: 100, to: 60 },
                { tag: "PageUp", key: Qt.Key_PageUp, from: 200, to: 0 },
                { tag: "End", key: Qt.Key_End, from: 0, end: true },
                { tag: "Home", key: Qt.Key_Home, from: 150, to: 0 }
            ];
        }

        function test_the_device_information_scrolls_with_keys(data) {
            window.height = 360;
            const popup = openedPopup(deviceInfoComponent, { "deviceInfo": fullInfo });
            const flickable = window.findNamed(popup.contentItem, "device_info_popup_scroll_view").flickableArea;
            verify(flickable.contentHeight > flickable.height + 200, "the rows do not fit the window");
            let cross = window.findNamed(popup.contentItem, "device_info_popup_header_navbar_right_button_icon");
            while (!cross.activeFocusOnTab)
                cross = cross.parent;
            cross.forceActiveFocus(Qt.TabFocusReason);
            flickable.contentY = data.from;
            keyClick(data.key);
            if (data.page)
                compare(flickable.contentY, flickable.height - 40);
            else if (data.end)
                compare(flickable.contentY, flickable.contentHeight - flickable.height);
            else
                compare(flickable.contentY, data.to);
            const last = findRow(popup.contentItem, qsTrId("codec_camera"));
            const bottom = last.mapToItem(flickable, 0, last.height).y;
            compare(bottom <= flickable.height, !!data.end, "the last row shows whole at the end only");
        }

        // Help's rows are Tab stops in order, links named by their titles; Return and Space open
        // their pages as a click does.
        function test_help_rows_are_links_for_the_keyboard() {
            testHelper.catchOpenedUrls("https");
            const popup = openedPopup(helpComponent, {});
            const titles = ["player_how_to", "end_user_agreement", "privacy_policy_mobile_key", "software_license_agreement"]
                .map(key => qsTrId(key));
            const links = [];
            for (let i = 0; i < 12 && links.length < 5; ++i) {
                keyClick(Qt.Key_Tab);
                const stop = window.Window.activeFocusItem;
                if (stop && stop.Accessible.role === Accessible.Link)
                    links.push(stop.Accessible.name);
            }
            compare(links.slice(0, 4), titles);
            compare(links[4], titles[0], "Tab goes round the rows");
            const before = testHelper.openedUrls.length;
            keyClick(Qt.Key_Return);
            keyClick(Qt.Key_Tab);
            keyClick(Qt.Key_Space);
            const opened = testHelper.openedUrls.slice(before);
            compare(opened, [popup.links[0].url, popup.links[1].url]);
            compare(popup.opened, true);
        }

        function test_a_help_row_opens_its_page_and_the_popup_stays() {
            testHelper.catchOpenedUrls("https");
            const popup = openedPopup(helpComponent, {});
            compare(popup.height, 299);
            const titles = ["player_how_to", "end_user_agreement", "privacy_policy_mobile_key", "software_license_agreement"];
            const before = testHelper.openedUrls.length;
            for (const key of titles)
                mouseClick(findRow(popup.contentItem, qsTrId(key)));
            const opened = testHelper.openedUrls.slice(before);
            compare(opened.length, 4);
            compare(new Set(opened).size, 4);
            verify(opened.every(url => url.startsWith("https://")));
            compare(popup.opened, true);
        }
    }
}
