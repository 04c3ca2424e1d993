import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Components.Rows as OrvaneRows
import ZelvarTest

TestHost {
    id: window

    Item {
        id: host
        x: 50
        y: 50
        width: 320
        height: 400
    }

    Component {
        id: rowComponent
        OrvaneRows.SettingsTitleSecondaryNavigation { accessiblePrefix: "zone" }
    }

    TestCase {
        name: "SecondaryNavigationRow"
        when: windowShown

        function part(row, name) {
            const found = window.findNamed(row, name);
            verify(found, name);
            return found;
        }

        function test_layout_data() {
            return [
                { tag: "caption and value", properties: { title: "Zone", subtitle: "Garden" }, height: 68, textX: 16 },
                { tag: "with an icon", properties: { title: "Zone", subtitle: "Garden", icon: Orvane.Style.icons.Info.M }, height: 68, textX: 56 },
                { tag: "caption alone", properties: { title: "Zone" }, height: 44, textX: 16 },
                { tag: "value alone", properties: { subtitle: "Garden" }, height: 48, textX: 16 },
                { tag: "neither", properties: {}, height: 24, textX: 16 }
            ];
        }

        function test_layout(data) {
            const row = createTemporaryObject(rowComponent, host, data.properties);
            tryCompare(row, "height", data.height);
            const value = part(row, "zone_title_secondary_navigation_subtitle_text");
            compare(value.parent.x, data.textX);
            compare(value.parent.width, 320 - data.textX - 48);
            compare(value.visible, data.properties.subtitle !== undefined);
            const caption = part(row, "zone_title_secondary_navigation_title_text");
            compare(caption.color, Qt.color(Orvane.Style.ds4.figure.secondary));
            compare(caption.font.pixelSize, 14);
            const chevron = part(row, "zone_title_secondary_navigation_action_arrow_icon");
            compare(Qt.rect(chevron.x, chevron.y, chevron.width, chevron.height), Qt.rect(320 - 32, (data.height - 16) / 2, 16, 16));
            compare(chevron.color, Qt.color(Orvane.Style.ds4.figure.nonessential));
            const icon = part(row, "zone_title_secondary_navigation_icon");
            compare(icon.visible, data.properties.icon !== undefined);
            if (icon.visible) {
                compare(Qt.rect(icon.x, icon.y, icon.width, icon.height), Qt.rect(16, (data.height - 24) / 2, 24, 24));
                compare(icon.color, Qt.color(Orvane.Style.ds4.figure.base));
            }
        }

        function test_value_colour_by_status_data() {
            const status = Orvane.Style.ds4.status;
            const figure = Orvane.Style.ds4.figure;
            return [
                { tag: "default", status: status.DEFAULT, colour: figure.base },
                { tag: "secondary", status: status.SECONDARY, colour: figure.nonessential },
                { tag: "warning", status: status.WARNING, colour: figure.warningContrast },
                { tag: "attention", status: status.ATTENTION, colour: figure.attention },
                { tag: "hazard", status: status.HAZARD, colour: figure.hazard },
                { tag: "positive", status: status.POSITIVE, colour: figure.positiveContrast },
                { tag: "white is not in the table", status: status.SPECIAL_WHITE, colour: figure.base },
                { tag: "an unknown code", status: 99, colour: figure.base }
            ];
        }

        function test_value_colour_by_status(data) {
            const row = createTemporaryObject(rowComponent, host, { subtitle: "Garden", status: data.status });
            compare(part(row, "zone_title_secondary_navigation_subtitle_text").color, Qt.color(data.colour));
        }

        function test_clicks_and_press_look_data() {
            return [
                { tag: "enabled", enabled: true, clicks: 1, pressedOpacity: 0.6, parts: 1 },
                { tag: "disabled", enabled: false, clicks: 0, pressedOpacity: 1, parts: Orvane.Style.disabledOpacity }
            ];
        }

        function test_clicks_and_press_look(data) {
            const row = createTemporaryObject(rowComponent, host, { title: "Zone", subtitle: "Garden", icon: Orvane.Style.icons.Info.M, isEnabled: data.enabled });
            const spy = window.signalSpy(row, "clicked");
            compare(row.color, Qt.color(Orvane.Style.ds4.bg.highest));
            for (const name of ["_icon", "_title_text", "_subtitle_text", "_action_arrow_icon"])
                compare(part(row, "zone_title_secondary_navigation" + name).opacity, data.parts, name);
            mousePress(row, 200, 30);
            compare(row.opacity, data.pressedOpacity);
            mouseRelease(row, 200, 30);
            compare(spy.count, data.clicks);
        }
    }
}
