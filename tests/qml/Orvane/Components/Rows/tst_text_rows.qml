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

    Component { id: bodyCenterComponent; OrvaneRows.BodyCenter {} }
    Component { id: bodyStartComponent; OrvaneRows.BodyStart {} }
    Component { id: headingCenterComponent; OrvaneRows.HeadingCenterSmall {} }
    Component { id: headingStartComponent; OrvaneRows.HeadingStartSmall {} }

    TestCase {
        name: "TextRows"
        when: windowShown

        readonly property string threeLines: "The recording was verified: it was signed by the camera and nothing was changed since"

        function textOf(row) {
            return window.findNamed(row, row.accessiblePrefix + "_text");
        }

        function test_text_colour_by_status_data() {
            const status = Orvane.Style.ds4.status;
            const figure = Orvane.Style.ds4.figure;
            return [
                { tag: "BodyCenter not important", component: bodyCenterComponent, status: status.NOT_IMPORTANT, colour: "#787878" },
                { tag: "BodyCenter warning", component: bodyCenterComponent, status: status.WARNING, colour: "#f8df52" },
                { tag: "BodyCenter secondary", component: bodyCenterComponent, status: status.SECONDARY, colour: figure.secondary },
                { tag: "BodyCenter positive", component: bodyCenterComponent, status: status.POSITIVE, colour: figure.positiveContrast },
                { tag: "BodyCenter attention", component: bodyCenterComponent, status: status.ATTENTION, colour: figure.attention },
                { tag: "BodyCenter hazard", component: bodyCenterComponent, status: status.HAZARD, colour: figure.hazard },
                { tag: "BodyCenter info falls back", component: bodyCenterComponent, status: status.INFO, colour: "#dbdbdb" },
                { tag: "BodyCenter undefined falls back", component: bodyCenterComponent, status: undefined, colour: figure.base },
                { tag: "BodyStart secondary", component: bodyStartComponent, status: status.SECONDARY, colour: figure.secondary },
                { tag: "BodyStart attention", component: bodyStartComponent, status: status.ATTENTION, colour: figure.attention },
                { tag: "BodyStart warning falls back", component: bodyStartComponent, status: status.WARNING, colour: figure.base },
                { tag: "BodyStart positive falls back", component: bodyStartComponent, status: status.POSITIVE, colour: figure.base },
                { tag: "BodyStart hazard falls back", component: bodyStartComponent, status: status.HAZARD, colour: figure.base },
                { tag: "HeadingCenterSmall ignores attention", component: headingCenterComponent, status: status.ATTENTION, colour: figure.base },
                { tag: "HeadingStartSmall ignores secondary", component: headingStartComponent, status: status.SECONDARY, colour: figure.base }
            ];
        }

        function test_text_colour_by_status(data) {
            const row = createTemporaryObject(data.component, host, { text: "Verified", status: data.status });
            compare(textOf(row).color, Qt.color(data.colour));
        }

        function test_typography_and_alignment_data() {
            return [
                { tag: "BodyCenter", component: bodyCenterComponent, size: 16, weight: 400, alignment: Text.AlignHCenter },
                { tag: "BodyStart", component: bodyStartComponent, size: 16, weight: 400, alignment: Text.AlignLeft },
                { tag: "HeadingCenterSmall", component: headingCenterComponent, size: 20, weight: 500, alignment: Text.AlignHCenter },
                { tag: "HeadingStartSmall", component: headingStartComponent, size: 20, weight: 500, alignment: Text.AlignLeft }
            ];
        }

        function test_typography_and_alignment(data) {
            const row = createTemporaryObject(data.component, host, { text: "Short", accessiblePrefix: "dialog_popup_title" });
            const text = textOf(row);
            verify(text, "the text is named after the row's prefix");
            compare(text.font.pixelSize, data.size);
            compare(text.font.weight, data.weight);
            compare(text.horizontalAlignment, data.alignment);
            compare(text.textFormat, Text.PlainText);
            compare(Qt.point(text.x, text.y), Qt.point(0, 0));
            compare(text.width, 320);
            compare(row.width, 320);
            compare(row.color, Qt.color(Orvane.Style.ds4.figure.transparent));
            compare(row.objectName, "dialog_popup_title_area");
            compare(text.Accessible.role, Accessible.Paragraph);
        }

        function test_height_follows_the_wrapped_lines_data() {
            return [
                { tag: "body", component: bodyCenterComponent, lineHeight: 24 },
                { tag: "heading", component: headingStartComponent, lineHeight: 28 }
            ];
        }

        function test_height_follows_the_wrapped_lines(data) {
            const row = createTemporaryObject(data.component, host, { text: threeLines });
            const text = textOf(row);
            verify(text.lineCount >= 2);
            compare(row.height, text.lineCount * data.lineHeight);
            const lines = text.lineCount;
            row.width = 160;
            verify(text.lineCount > lines);
            compare(row.height, text.lineCount * data.lineHeight, "narrowing makes the row taller at once");
        }

        function test_rich_text_format_of_BodyStart() {
            const markup = "<b>Bold</b> and <a href=\"#help\">a link</a>";
            const plain = createTemporaryObject(bodyStartComponent, host, { text: markup });
            const rich = createTemporaryObject(bodyStartComponent, host, { text: markup, textFormat: Text.RichText });
            compare(textOf(rich).textFormat, Text.RichText);
            verify(textOf(plain).implicitWidth > textOf(rich).implicitWidth + 50, "plain text shows the markup characters");
            compare(textOf(rich).linkAt(textOf(rich).implicitWidth - 5, 12), "#help");
        }

        function test_rows_only_display_data() {
            return [
                { tag: "BodyCenter", component: bodyCenterComponent },
                { tag: "BodyStart", component: bodyStartComponent },
                { tag: "HeadingCenterSmall", component: headingCenterComponent },
                { tag: "HeadingStartSmall", component: headingStartComponent }
            ];
        }

        function test_rows_only_display(data) {
            const row = createTemporaryObject(data.component, disabledColumn, { text: "Text" });
            const clicks = window.signalSpy(row, "clicked");
            verify(!row.isEnabled);
            compare(textOf(row).opacity, 1, "never dimmed, even in a disabled section");
            mouseMove(row, 10, 10);
            mousePress(row, 10, 10);
            compare(row.opacity, 1);
            mouseRelease(row, 10, 10);
            compare(clicks.count, 0);
            verify(!row.isHovered);
        }

        function test_status_change_keeps_the_size() {
            const row = createTemporaryObject(bodyCenterComponent, host, { text: threeLines });
            const height = row.height;
            row.status = Orvane.Style.ds4.status.ATTENTION;
            compare(textOf(row).color, Qt.color(Orvane.Style.ds4.figure.attention));
            compare(row.height, height);
        }
    }
}
