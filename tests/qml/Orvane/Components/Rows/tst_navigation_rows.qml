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

    Component { id: settingsComponent; OrvaneRows.SettingsTitlePrimaryNavigation {} }
    Component { id: infoComponent; OrvaneRows.InfoTitleSecondaryNavigation {} }
    Component { id: tabStopComponent; Item { width: 10; height: 10; activeFocusOnTab: true } }

    TestCase {
        name: "NavigationRows"
        when: windowShown

        readonly property string threeLines: "Open the page of the privacy notice in the web browser of this computer"

        function init() {
            mouseMove(window, 5, 5);
        }

        function part(row, name) {
            const found = window.findNamed(row, name);
            verify(found, name);
            return found;
        }

        function test_settings_row_layout_data() {
            return [
                { tag: "one-line title", properties: { title: "Help" }, height: 48, textX: 16 },
                { tag: "title and subtitle", properties: { title: "Help", subtitle: "Web pages" }, height: 68, textX: 16 },
                { tag: "icon and one-line title", properties: { title: "Help", icon: Orvane.Style.icons.Settings.M }, height: 64, textX: 72 },
                { tag: "nothing at all", properties: {}, height: 24, textX: 16 }
            ];
        }

        function test_settings_row_layout(data) {
            const row = createTemporaryObject(settingsComponent, host, data.properties);
            tryCompare(row, "height", data.height);
            const title = part(row, "_primary_navigation_title_text");
            compare(title.visible, data.properties.title !== undefined);
            compare(title.parent.x, data.textX);
            compare(title.parent.width, 320 - data.textX - 48);
            compare(title.parent.y + title.parent.height / 2, data.height / 2, "the texts are centred");
            const chevron = part(row, "_action_arrow_icon");
            compare(Qt.point(chevron.x, chevron.width), Qt.point(320 - 32, 16));
            compare(chevron.color, Qt.color(Orvane.Style.ds4.figure.nonessential));
            const icon = part(row, "_primary_navigation_icon");
            compare(icon.visible, data.properties.icon !== undefined);
            if (icon.visible) {
                compare(Qt.point(icon.x, icon.y), Qt.point(16, 12));
                compare(icon.height, 40);
                compare(icon.color, Qt.color(Orvane.Style.ds4.figure.interactive));
            }
        }

        // The row is a link named by its title: a Tab stop on which Return, Enter and Space click
        // once, a key with a modifier does nothing, and a disabled row is passed by.
        function test_settings_row_from_the_keyboard_data() {
            return [
                { tag: "Return", key: Qt.Key_Return, modifiers: Qt.NoModifier, clicks: 1 },
                { tag: "Enter", key: Qt.Key_Enter, modifiers: Qt.KeypadModifier, clicks: 1 },
                { tag: "Space", key: Qt.Key_Space, modifiers: Qt.NoModifier, clicks: 1 },
                { tag: "Shift+Return", key: Qt.Key_Return, modifiers: Qt.ShiftModifier, clicks: 0 },
                { tag: "disabled", key: Qt.Key_Return, modifiers: Qt.NoModifier, disabled: true }
            ];
        }

        function test_settings_row_from_the_keyboard(data) {
            const before = createTemporaryObject(tabStopComponent, host);
            const row = createTemporaryObject(settingsComponent, host, { y: 20, title: "Privacy policy", subtitle: "Web page" });
            if (data.disabled)
                row.isEnabled = false;
            const after = createTemporaryObject(tabStopComponent, host, { y: 200 });
            const clicks = window.signalSpy(row, "clicked");
            const ring = window.findItem(row, item => item.controlRadius !== undefined);
            before.forceActiveFocus();
            keyClick(Qt.Key_Tab);
            if (data.disabled) {
                compare(window.Window.activeFocusItem, after);
                return;
            }
            compare(window.Window.activeFocusItem, row);
            compare(ring.visible, true);
            compare(row.Accessible.role, Accessible.Link);
            compare(row.Accessible.name, "Privacy policy");
            compare(row.Accessible.description, "Web page");
            compare(part(row, "_primary_navigation_title_text").Accessible.ignored, true, "the title is read once");
            keyClick(data.key, data.modifiers);
            compare(clicks.count, data.clicks);
            keyClick(Qt.Key_Tab);
            compare(window.Window.activeFocusItem, after);
            compare(ring.visible, false);
        }

        function test_settings_row_with_icon_grows_with_its_title() {
            const row = createTemporaryObject(settingsComponent, host, { icon: Orvane.Style.icons.Settings.M, title: threeLines });
            const title = part(row, "_primary_navigation_title_text");
            compare(title.lineCount, 3);
            tryCompare(row, "height", 96);
            compare(part(row, "_primary_navigation_icon").y, 12, "the icon stays at the top");
        }

        function test_icon_shown_and_hidden_again() {
            const row = createTemporaryObject(settingsComponent, host, { title: "Help" });
            const icon = part(row, "_primary_navigation_icon");
            const column = part(row, "_primary_navigation_title_text").parent;
            row.icon = Orvane.Style.icons.Settings.M;
            verify(icon.visible);
            compare(column.x, 72);
            tryCompare(row, "height", 64);
            row.icon = "";
            verify(!icon.visible);
            compare(icon.height, 0);
            compare(column.x, 16);
            tryCompare(row, "height", 48);
        }

        function test_value_colour_by_status_data() {
            const status = Orvane.Style.ds4.status;
            const figure = Orvane.Style.ds4.figure;
            return [
                { tag: "settings default", component: settingsComponent, name: "_primary_navigation_subtitle_text", status: status.DEFAULT, colour: figure.secondary },
                { tag: "settings positive", component: settingsComponent, name: "_primary_navigation_subtitle_text", status: status.POSITIVE, colour: figure.positiveContrast },
                { tag: "settings warning", component: settingsComponent, name: "_primary_navigation_subtitle_text", status: status.WARNING, colour: figure.warningContrast },
                { tag: "settings attention", component: settingsComponent, name: "_primary_navigation_subtitle_text", status: status.ATTENTION, colour: figure.attention },
                { tag: "settings hazard falls back", component: settingsComponent, name: "_primary_navigation_subtitle_text", status: status.HAZARD, colour: figure.secondary },
                { tag: "settings not important falls back", component: settingsComponent, name: "_primary_navigation_subtitle_text", status: status.NOT_IMPORTANT, colour: figure.secondary },
                { tag: "settings secondary falls back", component: settingsComponent, name: "_primary_navigation_subtitle_text", status: status.SECONDARY, colour: figure.secondary },
                { tag: "info default", component: infoComponent, name: "_subtitle_text", status: status.DEFAULT, colour: figure.base },
                { tag: "info hazard", component: infoComponent, name: "_subtitle_text", status: status.HAZARD, colour: figure.hazard },
                { tag: "info not important", component: infoComponent, name: "_subtitle_text", status: status.NOT_IMPORTANT, colour: figure.nonessential },
                { tag: "info secondary falls back", component: infoComponent, name: "_subtitle_text", status: status.SECONDARY, colour: figure.base }
            ];
        }

        function test_value_colour_by_status(data) {
            const row = createTemporaryObject(data.component, host, { title: "Device ID", subtitle: "B8A44F000000", status: data.status });
            compare(part(row, data.name).color, Qt.color(data.colour));
        }

        function test_info_row_keeps_its_height_data() {
            return [
                { tag: "empty texts", title: "", subtitle: "" },
                { tag: "long texts", title: threeLines, subtitle: threeLines }
            ];
        }

        function test_info_row_keeps_its_height(data) {
            const row = createTemporaryObject(infoComponent, host, { title: data.title, subtitle: data.subtitle });
            compare(row.height, 68);
            const caption = part(row, "_title_text");
            const value = part(row, "_subtitle_text");
            verify(caption.visible);
            verify(value.visible);
            compare(caption.elide, Text.ElideRight);
            compare(value.elide, Text.ElideRight);
            compare(caption.parent.x, 16);
            row.icon = Orvane.Style.icons.Info.M;
            compare(caption.parent.x, 56);
            compare(part(row, "_icon").color, Qt.color(Orvane.Style.ds4.figure.base));
        }

        function test_background_data() {
            const bg = Orvane.Style.ds4.bg;
            return [
                { tag: "settings without hover", component: settingsComponent, hasHover: false, isSelected: false, colour: bg.highest },
                { tag: "settings with hover", component: settingsComponent, hasHover: true, isSelected: false, colour: bg.high },
                { tag: "settings selected", component: settingsComponent, hasHover: true, isSelected: true, colour: Orvane.Style.ds4.special.selection },
                { tag: "info without hover", component: infoComponent, hasHover: false, isSelected: false, colour: bg.highest },
                { tag: "info with hover", component: infoComponent, hasHover: true, isSelected: false, colour: bg.high },
                { tag: "info ignores selection", component: infoComponent, hasHover: true, isSelected: true, colour: bg.high }
            ];
        }

        function test_background(data) {
            const row = createTemporaryObject(data.component, host, { title: "Help", hasHover: data.hasHover, isSelected: data.isSelected });
            mouseMove(row, 100, 20);
            compare(row.color, Qt.color(data.colour));
        }

        function test_clicks_anywhere_data() {
            return [
                { tag: "settings on the chevron", component: settingsComponent, name: "_action_arrow_icon" },
                { tag: "settings on the title", component: settingsComponent, name: "_primary_navigation_title_text" },
                { tag: "info on the value", component: infoComponent, name: "_subtitle_text" }
            ];
        }

        function test_clicks_anywhere(data) {
            const row = createTemporaryObject(data.component, host, { title: "Help", subtitle: "Pages" });
            const clicks = window.signalSpy(row, "clicked");
            const target = part(row, data.name);
            mousePress(target, 4, 4);
            compare(row.opacity, 0.6);
            mouseRelease(target, 4, 4);
            compare(clicks.count, 1);
            compare(row.objectName, "_area");
        }

        function test_disabled_rows_data() {
            return [
                { tag: "settings", component: settingsComponent, names: ["_primary_navigation_icon", "_primary_navigation_title_text", "_primary_navigation_subtitle_text", "_action_arrow_icon"] },
                { tag: "info", component: infoComponent, names: ["_icon", "_title_text", "_subtitle_text", "_action_arrow_icon"] }
            ];
        }

        function test_disabled_rows(data) {
            const row = createTemporaryObject(data.component, host, { title: "Help", subtitle: "Pages", icon: Orvane.Style.icons.Info.M, isEnabled: false });
            const clicks = window.signalSpy(row, "clicked");
            for (const name of data.names)
                compare(part(row, name).opacity, Orvane.Style.disabledOpacity, name);
            compare(row.opacity, 1);
            mouseClick(row);
            compare(clicks.count, 0);
        }
    }
}
