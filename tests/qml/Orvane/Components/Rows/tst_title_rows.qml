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

    Column {
        id: disabledColumn
        property bool isEnabled: false
        x: 100
        y: 100
        width: 320
    }

    Component { id: leftComponent; OrvaneRows.TitleLeftAlign { accessiblePrefix: "info" } }
    Component { id: centerComponent; OrvaneRows.TitleCenterAlign { accessiblePrefix: "sheet" } }
    Component {
        id: buttonRowComponent
        OrvaneRows.TitleLeftAlignButton { accessiblePrefix: "devices"; text: "Cameras"; buttonText: "Select all" }
    }
    Component { id: accordionComponent; OrvaneRows.TitleLeftAlignAccordion { accessiblePrefix: "more"; text: "More" } }

    TestCase {
        name: "TitleRows"
        when: windowShown

        readonly property string twoLines: "Recording details of the selected camera"

        function init() {
            mouseMove(window, 5, 5);
        }

        function part(row, name) {
            const found = window.findNamed(row, name);
            verify(found, name);
            return found;
        }

        function test_left_caption_data() {
            return [
                { tag: "one line", title: "Device", width: 320, height: 28 },
                { tag: "two lines", title: twoLines, width: 200, height: 48 },
                { tag: "empty keeps one line", title: "", width: 320, height: 28 }
            ];
        }

        function test_left_caption(data) {
            const row = createTemporaryObject(leftComponent, host, { title: data.title });
            row.width = data.width;
            const caption = part(row, "info_title_text");
            compare(row.height, data.height);
            compare(caption.x, 0);
            compare(caption.y, 4);
            compare(caption.width, data.width);
            compare(caption.font.capitalization, Font.AllUppercase);
            compare(caption.font.pixelSize, 13);
            compare(caption.color, Qt.color(Orvane.Style.ds4.figure.secondary));
            compare(row.color, Qt.color(Orvane.Style.ds4.figure.transparent));
            compare(row.objectName, "info_area");
        }

        function test_centred_title_data() {
            return [
                { tag: "short title on a plate", title: "Speed", isOverlay: false, colour: Orvane.Style.ds4.bg.high },
                { tag: "long title as an overlay", title: twoLines + " " + twoLines, isOverlay: true, colour: Orvane.Style.ds4.figure.transparent }
            ];
        }

        function test_centred_title(data) {
            const row = createTemporaryObject(centerComponent, host, { title: data.title, isOverlay: data.isOverlay });
            compare(row.height, 28);
            compare(row.color, Qt.color(data.colour));
            const caption = part(row, "sheet_title_text");
            compare(caption.x, 16);
            compare(caption.width, 288);
            compare(caption.horizontalAlignment, Text.AlignHCenter);
            compare(caption.elide, Text.ElideRight);
            compare(caption.font.pixelSize, 14);
        }

        function test_button_row_layout_data() {
            return [
                { tag: "with a background and a button", properties: {}, colour: Orvane.Style.ds4.bg.high },
                { tag: "transparent and without a button text", properties: { hasBackground: false, buttonText: "" }, colour: Orvane.Style.ds4.figure.transparent }
            ];
        }

        function test_button_row_layout(data) {
            const row = createTemporaryObject(buttonRowComponent, host, data.properties);
            compare(row.color, Qt.color(data.colour));
            compare(row.height, 28);
            const caption = part(row, "devices_title_text");
            const button = part(row, "devices_button_text");
            compare(button.text, row.buttonText);
            compare(button.x + button.width, 304);
            compare(caption.x, 16);
            compare(caption.x + caption.width, button.x - 16);
            if (row.buttonText === "")
                compare(caption.x + caption.width, 320 - 32);
        }

        function test_button_row_clicks_data() {
            return [
                { tag: "on the button", enabled: true, target: "devices_button_text", count: 1 },
                { tag: "on the caption", enabled: true, target: "devices_title_text", count: 0 },
                { tag: "on the disabled button", enabled: false, target: "devices_button_text", count: 0 }
            ];
        }

        function test_button_row_clicks(data) {
            const row = createTemporaryObject(buttonRowComponent, host, { isEnabled: data.enabled });
            const clicks = window.signalSpy(row, "buttonClicked");
            mouseClick(part(row, data.target));
            compare(clicks.count, data.count);
            compare(part(row, "devices_title_text").opacity, data.enabled ? 1 : Orvane.Style.disabledOpacity);
            compare(part(row, "devices_button_text").opacity, data.enabled ? 1 : Orvane.Style.disabledOpacity);
        }

        function test_accordion_clicks_data() {
            return [
                { tag: "on the chevron", x: 8, y: 14, count: 1 },
                { tag: "on the caption", x: 40, y: 14, count: 1 },
                { tag: "on the empty strip", x: 300, y: 14, count: 1 },
                { tag: "below the strip", x: 100, y: 30, count: 0 }
            ];
        }

        function test_accordion_clicks(data) {
            const row = createTemporaryObject(accordionComponent, host);
            const clicks = window.signalSpy(row, "collapseButtonClicked");
            compare(row.height, 32);
            mouseClick(row, data.x, data.y);
            compare(clicks.count, data.count);
            verify(row.collapsed, "the row never folds by itself");
        }

        function test_accordion_chevron_follows_collapsed() {
            const row = createTemporaryObject(accordionComponent, host);
            const chevron = part(row, "more_icon_icon");
            compare(chevron.source, Orvane.Style.icons.ChevronDown.S);
            compare(chevron.width, 16);
            compare(chevron.x, 0);
            row.collapsed = false;
            compare(chevron.source, Orvane.Style.icons.ChevronRight.S);
            compare(part(row, "more_title_text").x, 24);
        }

        function test_accordion_hover_animates() {
            const row = createTemporaryObject(accordionComponent, host);
            const caption = part(row, "more_title_text");
            const chevron = part(row, "more_icon_icon");
            compare(caption.color, Qt.color(Orvane.Style.ds4.figure.secondary));
            compare(chevron.color, Qt.color(Orvane.Style.ds4.figure.nonessential));
            mouseMove(row, 100, 14);
            verify(!Qt.colorEqual(caption.color, Orvane.Style.ds4.figure.base), "the colour changes over time");
            tryCompare(caption, "color", Qt.color(Orvane.Style.ds4.figure.base), 400);
            tryCompare(chevron, "color", Qt.color(Orvane.Style.ds4.figure.secondary), 400);
            mouseMove(window, 5, 5);
            tryCompare(caption, "color", Qt.color(Orvane.Style.ds4.figure.secondary), 400);
            tryCompare(chevron, "color", Qt.color(Orvane.Style.ds4.figure.nonessential), 400);
        }

        function test_disabled_accordion() {
            const row = createTemporaryObject(accordionComponent, host, { isEnabled: false });
            const clicks = window.signalSpy(row, "collapseButtonClicked");
            const caption = part(row, "more_title_text");
            mouseMove(row, 100, 14);
            wait(250);
            compare(caption.color, Qt.color(Orvane.Style.ds4.figure.secondary));
            mouseClick(row, 100, 14);
            compare(clicks.count, 0);
            compare(caption.opacity, Orvane.Style.disabledOpacity);
            compare(part(row, "more_icon_icon").opacity, Orvane.Style.disabledOpacity);
        }

        function test_accordion_keeps_its_own_enable_state() {
            const row = createTemporaryObject(accordionComponent, disabledColumn);
            const clicks = window.signalSpy(row, "collapseButtonClicked");
            verify(row.isEnabled);
            compare(part(row, "more_title_text").opacity, 1);
            mouseClick(row, 100, 14);
            compare(clicks.count, 1);
        }

        function test_accordion_names() {
            const row = createTemporaryObject(accordionComponent, host, { accessiblePrefix: "" });
            compare(row.objectName, "");
            compare(row.Accessible.role, Accessible.Grouping);
            verify(window.findNamed(row, "_icon_icon"));
            verify(window.findNamed(row, "_title_text"));
        }

        function test_caption_rows_follow_the_parent_enable_state() {
            const row = createTemporaryObject(leftComponent, disabledColumn, { title: "Info" });
            compare(part(row, "info_title_text").opacity, Orvane.Style.disabledOpacity);
        }
    }
}
