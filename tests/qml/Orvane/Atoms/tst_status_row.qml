import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Atoms as OrvaneAtoms
import ZelvarTest

TestHost {
    id: window

    Component {
        id: columnComponent
        ClickableRow {
            property alias strip: strip
            property alias below: below
            width: 300
            Column {
                width: parent.width
                OrvaneAtoms.StatusRow { id: strip; accessiblePrefix: "verdict" }
                Rectangle { id: below; width: parent.width; height: 10 }
            }
        }
    }

    TestCase {
        name: "StatusRow"
        when: windowShown

        readonly property string longText: "The recording was changed after the camera signed it, do not rely on it"

        function makeStrip(properties) {
            const column = createTemporaryObject(columnComponent, window);
            for (const name in properties)
                column.strip[name] = properties[name];
            waitForItemPolished(column.below.parent);
            return column;
        }

        function label(strip) {
            return window.findNamed(strip, "verdict_status_row_text");
        }

        function test_empty_text_hides_the_strip() {
            const column = makeStrip({});
            verify(!column.strip.visible);
            compare(column.below.y, 0);
            column.strip.text = "Verified";
            waitForItemPolished(column.below.parent);
            compare(column.below.y, 20);
        }

        function test_short_text_is_centred() {
            const strip = makeStrip({ text: "Verified" }).strip;
            compare(strip.width, 300);
            compare(strip.height, 20);
            const text = label(strip);
            compare(text.width, text.implicitWidth);
            compare(text.color, Qt.color(Orvane.Style.ds4.figure.inverted));
            const centre = text.mapToItem(strip, text.width / 2, text.height / 2);
            fuzzyCompare(centre.x, 150, 1);
            compare(centre.y, 10);
        }

        function test_long_text_is_elided_on_one_line_data() {
            return [
                { tag: "without icon room", isIconVisible: false, room: 268 },
                { tag: "with icon room", isIconVisible: true, room: 264 }
            ];
        }

        function test_long_text_is_elided_on_one_line(data) {
            const strip = makeStrip({ text: longText, isIconVisible: data.isIconVisible }).strip;
            compare(label(strip).width, data.room);
            verify(label(strip).truncated);
            compare(label(strip).lineCount, 1);
            compare(strip.height, 20);
        }

        function test_status_colours_data() {
            const status = Orvane.Style.ds4.status;
            return [
                { tag: "DEFAULT", status: status.DEFAULT, color: Orvane.Style.ds4.figure.contrast },
                { tag: "WARNING", status: status.WARNING, color: Orvane.Style.ds4.figure.warningContrast },
                { tag: "ATTENTION", status: status.ATTENTION, color: Orvane.Style.ds4.figure.attention },
                { tag: "INFO", status: status.INFO, color: Orvane.Style.ds4.special.human },
                { tag: "SECONDARY", status: status.SECONDARY, color: Orvane.Style.ds4.figure.contrast },
                { tag: "POSITIVE", status: status.POSITIVE, color: Orvane.Style.ds4.figure.contrast }
            ];
        }

        function test_status_colours(data) {
            const strip = makeStrip({ text: "Status", status: Orvane.Style.ds4.status.ATTENTION }).strip;
            strip.status = data.status;
            compare(strip.color, Qt.color(data.color));
        }

        function test_clicks_data() {
            return [
                { tag: "interactive", interactive: true, isEnabled: true, pointer: 1, accessible: 1, opacity: 1 },
                { tag: "interactive, disabled", interactive: true, isEnabled: false, pointer: 0, accessible: 1, opacity: Orvane.Style.disabledOpacity },
                { tag: "not interactive", interactive: false, isEnabled: true, pointer: 0, accessible: 0, opacity: 1 }
            ];
        }

        function test_clicks(data) {
            const column = makeStrip({ text: "Tap for details", interactive: data.interactive, isEnabled: data.isEnabled });
            const strip = column.strip;
            const clicked = window.signalSpy(strip, "clicked");
            compare(strip.opacity, data.opacity);
            mouseClick(strip);
            compare(clicked.count, data.pointer);
            compare(column.clicks, 1 - data.pointer, "an inert strip lets the click through");
            strip.Accessible.pressAction();
            compare(clicked.count, data.pointer + data.accessible);
        }

        function test_accessible_names() {
            const strip = makeStrip({ text: "Verified" }).strip;
            compare(strip.objectName, "verdict_status_row_area");
            compare(strip.Accessible.role, Accessible.Grouping);
            compare(label(strip).Accessible.role, Accessible.Paragraph);
        }
    }
}
