import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Components.Rows as OrvaneRows
import ZelvarTest

TestHost {
    id: window

    Item {
        id: host
        x: 100
        y: 100
        width: 320
        height: 400
    }

    Component { id: secondaryComponent; OrvaneRows.InfoTitleSecondary {} }
    Component { id: primaryComponent; OrvaneRows.InfoTitlePrimary {} }
    Component { id: buttonIconComponent; OrvaneRows.InfoTitleSecondaryButtonIcon { buttonIconSource: Orvane.Style.icons.Settings.M } }
    Component { id: tabStopComponent; Item { width: 10; height: 10; activeFocusOnTab: true } }

    TestCase {
        name: "InfoRows"
        when: windowShown

        readonly property string twoLines: "Recorded by the camera above the north entrance of the warehouse"

        function init() {
            failOnWarning(/.*/);
            mouseMove(window, 5, 5);
        }

        function part(row, name) {
            const found = window.findNamed(row, name);
            verify(found, name);
            return found;
        }

        function leftOf(item, row) {
            return item.mapToItem(row, 0, 0).x;
        }

        function topOf(item, row) {
            return item.mapToItem(row, 0, 0).y;
        }

        function test_secondary_layout_data() {
            return [
                { tag: "one-line caption and value", title: "Device ID", subtitle: "B8A44F0C12", icon: "", height: 68, textTop: 12, textLeft: 16 },
                { tag: "empty texts keep the minimum", title: "", subtitle: "", icon: "", height: 68, textTop: 12, textLeft: 16 },
                { tag: "a wrapping value grows the row", title: "Camera", subtitle: twoLines, icon: "", height: 92, textTop: 12, textLeft: 16 },
                { tag: "an icon moves the texts right", title: "Device ID", subtitle: "B8A44F0C12", icon: Orvane.Style.icons.Settings.M, height: 68, textTop: 12, textLeft: 56 }
            ];
        }

        function test_secondary_layout(data) {
            const row = createTemporaryObject(secondaryComponent, host, { title: data.title, subtitle: data.subtitle, icon: data.icon });
            compare(row.width, 320);
            tryCompare(row, "height", data.height);
            compare(row.color, Qt.color(Orvane.Style.ds4.bg.highest));
            const caption = part(row, "_title_text");
            const value = part(row, "_subtitle_text");
            compare(topOf(caption, row), data.textTop);
            compare(caption.height, 20);
            compare(topOf(value, row), data.textTop + 20);
            compare(leftOf(caption, row), data.textLeft);
            compare(leftOf(value, row), data.textLeft);
            compare(leftOf(value, row) + value.width, 304);
            compare(value.font.pixelSize, 16);
            compare(caption.color, Qt.color(Orvane.Style.ds4.figure.secondary));
            const icon = part(row, "_icon");
            compare(icon.visible, data.icon !== "");
            verify(icon.Accessible.ignored, "the picture only decorates");
            if (icon.visible) {
                compare(icon.x, 16);
                compare(icon.y, (row.height - 24) / 2);
                compare(icon.color, Qt.color(Orvane.Style.ds4.figure.base));
            }
        }

        function test_clearing_the_icon_moves_the_texts_back() {
            const row = createTemporaryObject(secondaryComponent, host, { title: "MAC", icon: Orvane.Style.icons.Settings.M });
            compare(leftOf(part(row, "_title_text"), row), 56);
            row.icon = "";
            compare(leftOf(part(row, "_title_text"), row), 16);
            verify(!part(row, "_icon").visible);
        }

        function test_status_colours_data() {
            const figure = Orvane.Style.ds4.figure;
            const status = Orvane.Style.ds4.status;
            return [
                { tag: "DEFAULT", status: status.DEFAULT, secondary: figure.base, button: figure.base, primary: figure.base },
                { tag: "SECONDARY", status: status.SECONDARY, secondary: figure.nonessential, button: figure.base, primary: figure.base },
                { tag: "POSITIVE", status: status.POSITIVE, secondary: figure.positiveContrast, button: figure.base, primary: figure.base },
                { tag: "WARNING", status: status.WARNING, secondary: figure.warningContrast, button: figure.warningContrast, primary: figure.base },
                { tag: "ATTENTION", status: status.ATTENTION, secondary: figure.attention, button: figure.attention, primary: figure.attention },
                { tag: "HAZARD", status: status.HAZARD, secondary: figure.hazard, button: figure.hazard, primary: figure.base },
                { tag: "NOT_IMPORTANT", status: status.NOT_IMPORTANT, secondary: figure.base, button: figure.nonessential, primary: figure.base },
                { tag: "INFO has no entry", status: status.INFO, secondary: figure.base, button: figure.base, primary: figure.base }
            ];
        }

        function test_status_colours(data) {
            const properties = { title: "Title", subtitle: "Value", status: data.status };
            const secondary = createTemporaryObject(secondaryComponent, host, properties);
            const button = createTemporaryObject(buttonIconComponent, host, properties);
            const primary = createTemporaryObject(primaryComponent, host, properties);
            compare(part(secondary, "_subtitle_text").color, Qt.color(data.secondary));
            compare(part(button, "_subtitle_text").color, Qt.color(data.button));
            compare(part(primary, "_info_title_text").color, Qt.color(data.primary));
            compare(part(secondary, "_title_text").color, Qt.color(Orvane.Style.ds4.figure.secondary));
            compare(part(button, "_title_text").color, Qt.color(Orvane.Style.ds4.figure.secondary));
            compare(part(primary, "_info_subtitle_text").color, Qt.color(Orvane.Style.ds4.figure.secondary));
        }

        function test_primary_heights_data() {
            return [
                { tag: "title alone", subtitle: "", badgeText: "", height: 48 },
                { tag: "title and subtitle", subtitle: "Front door", badgeText: "", height: 68 },
                { tag: "title and badge", subtitle: "", badgeText: "New", height: 76 },
                { tag: "title, subtitle and badge", subtitle: "Front door", badgeText: "New", height: 96 }
            ];
        }

        function test_primary_heights(data) {
            const row = createTemporaryObject(primaryComponent, host, { title: "Camera", subtitle: data.subtitle, badgeText: data.badgeText });
            tryCompare(row, "height", data.height);
            const badge = part(row, "_info_badge_area");
            compare(badge.visible, data.badgeText !== "");
            if (badge.visible) {
                compare(leftOf(badge, row), 16);
                compare(topOf(badge, row) + badge.height, row.height - 12);
                compare(badge.statusColors.backgroundColor, Orvane.Style.ds4.figure.secondary);
                verify(part(row, "_info_badge_text"));
            }
            row.badgeText = "";
            tryCompare(row, "height", data.height - (data.badgeText !== "" ? 28 : 0));
        }

        function test_primary_is_never_lower_than_its_icon() {
            const row = createTemporaryObject(primaryComponent, host, { icon: Orvane.Style.icons.Settings.M });
            tryCompare(row, "height", 48);
            const icon = part(row, "_info_title_icon");
            compare(icon.x, 16);
            compare(leftOf(part(row, "_info_title_text"), row), 56);
        }

        function test_button_row_layout_and_clicks() {
            const row = createTemporaryObject(buttonIconComponent, host, { title: "Codec", subtitle: "H.265" });
            const clicks = window.signalSpy(row, "buttonIconClicked");
            const value = part(row, "_subtitle_text");
            compare(leftOf(value, row) + value.width, 320 - 56);
            const button = part(row, "_button_icon");
            compare(leftOf(button, row), 320 - 40);
            compare(topOf(button, row), (row.height - 24) / 2);
            mouseClick(button);
            compare(clicks.count, 1);
            row.buttonIconSource = "";
            mouseClick(row, 320 - 28, row.height / 2);
            compare(clicks.count, 2, "an empty picture still takes clicks");
        }

        function test_disabled_button_row() {
            const row = createTemporaryObject(buttonIconComponent, host, { title: "Codec", subtitle: "H.265", icon: Orvane.Style.icons.Settings.M, isEnabled: false });
            const clicks = window.signalSpy(row, "buttonIconClicked");
            mouseClick(part(row, "_button_icon"));
            compare(clicks.count, 0);
            for (const name of ["_icon", "_title_text", "_subtitle_text", "_button_icon"])
                compare(part(row, name).opacity, Orvane.Style.disabledOpacity, name);
            compare(row.opacity, 1);
            compare(row.color, Qt.color(Orvane.Style.ds4.bg.highest));
        }

        function test_rows_ignore_the_pointer_data() {
            return [
                { tag: "InfoTitleSecondary", component: secondaryComponent },
                { tag: "InfoTitlePrimary", component: primaryComponent },
                { tag: "InfoTitleSecondaryButtonIcon", component: buttonIconComponent }
            ];
        }

        function test_rows_ignore_the_pointer(data) {
            const row = createTemporaryObject(data.component, host, { title: "Title", hasHover: true, isSelected: true });
            const clicks = window.signalSpy(row, "clicked");
            mouseMove(row, 60, row.height / 2);
            compare(row.color, Qt.color(Orvane.Style.ds4.bg.highest));
            mousePress(row, 60, row.height / 2);
            compare(row.opacity, 1);
            mouseRelease(row, 60, row.height / 2);
            compare(clicks.count, 0);
        }

        // A copyable value is a Tab stop that reads as a text named by the value and described by
        // its caption, ringed while focused; Ctrl+C puts exactly the value on the clipboard, or
        // what the pointer selected of it. Values that are not copyable, or empty, are no stops.
        function test_copyable_values_data() {
            const digest = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
            return [
                { tag: "plain value", value: "2024-03-15 10:00:00.000 UTC", selectable: false, copyable: true, copied: "2024-03-15 10:00:00.000 UTC" },
                { tag: "selectable digest", value: digest, selectable: true, copyable: true, copied: digest },
                { tag: "value of lines", value: "0\u20131023\n2048\u20134095", selectable: false, copyable: true, copied: "0\u20131023\n2048\u20134095" },
                { tag: "selected part", value: digest, selectable: true, copyable: true, selection: [0, 8], copied: "9f86d081" },
                { tag: "not copyable", value: digest, selectable: true, copyable: false },
                { tag: "empty value", value: "", selectable: false, copyable: true }
            ];
        }

        function test_copyable_values(data) {
            const before = createTemporaryObject(tabStopComponent, host);
            const row = createTemporaryObject(secondaryComponent, host, {
                y: 20, title: "SHA-256 of the signed bytes", subtitle: data.value,
                subtitleSelectable: data.selectable, isCopyable: data.copyable
            });
            const after = createTemporaryObject(tabStopComponent, host, { y: 300 });
            const ring = window.findItem(row, item => item.controlRadius !== undefined);
            verify(ring, "the row's focus ring");
            window.putOnClipboard("before");
            before.forceActiveFocus();
            keyClick(Qt.Key_Tab);
            const stop = window.Window.activeFocusItem;
            if (data.copied === undefined) {
                compare(stop, after, "the value is no stop");
                compare(ring.visible, false);
                return;
            }
            verify(stop !== after && row.contains(row.mapFromItem(stop, 0, 0)), "Tab reaches the value");
            compare(stop.Accessible.role, Accessible.StaticText);
            compare(stop.Accessible.name, data.value);
            compare(stop.Accessible.description, "SHA-256 of the signed bytes");
            compare(stop.Accessible.focusable, true);
            compare(ring.visible, true);
            if (data.selection)
                stop.select(data.selection[0], data.selection[1]);
            keyClick(Qt.Key_C, Qt.ControlModifier);
            compare(window.clipboardText(), data.copied);
            compare(stop.selectedText ?? "", data.selection ? data.copied : "", "the selection stays as it was");
            keyClick(Qt.Key_Tab);
            compare(window.Window.activeFocusItem, after);
            compare(ring.visible, false);
        }

        function test_parts_follow_the_prefix() {
            const row = createTemporaryObject(primaryComponent, host, { accessiblePrefix: "camera", title: "T", subtitle: "S", badgeText: "B", icon: Orvane.Style.icons.Settings.M });
            for (const name of ["camera_area", "camera_info_title_icon", "camera_info_title_text", "camera_info_subtitle_text", "camera_info_badge_area", "camera_info_badge_text"])
                verify(window.findNamed(row, name), name);
            const button = createTemporaryObject(buttonIconComponent, host, { accessiblePrefix: "codec" });
            for (const name of ["codec_area", "codec_icon", "codec_title_text", "codec_subtitle_text", "codec_button_icon"])
                verify(window.findNamed(button, name), name);
        }
    }
}
