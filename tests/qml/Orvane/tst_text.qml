import QtQuick
import QtTest
import Orvane as Orvane
import ZelvarTest

TestHost {
    id: window

    Component {
        id: textComponent
        Orvane.Text {}
    }

    Component {
        id: rowComponent
        Rectangle {
            property alias area: area
            property alias label: label
            width: 200
            height: 40
            Orvane.MouseArea { id: area }
            Orvane.Text { id: label; text: "Label" }
        }
    }

    TestCase {
        name: "Text"
        when: windowShown

        function test_defaults() {
            const text = createTemporaryObject(textComponent, window, { text: "<b>plain</b>" });
            compare(text.color, Qt.color(Orvane.Style.ds4.figure.base));
            compare(text.font.family, "Roboto");
            compare(text.font.pixelSize, 14);
            compare(text.font.weight, 400);
            compare(text.lineHeight, 20);
            compare(text.lineHeightMode, Text.FixedHeight);
            compare(text.height, 20);
            compare(text.textFormat, Text.PlainText);
            compare(text.horizontalAlignment, Text.AlignLeft);
            compare(text.elide, Text.ElideNone);
            verify(text.enabled);
        }

        function test_typography_data() {
            return [
                { tag: "title.MBold", style: Orvane.Style.ds4.text.title.MBold, size: 24, weight: 500, lineHeight: 32, caps: Font.MixedCase },
                { tag: "body.XSRegular", style: Orvane.Style.ds4.text.body.XSRegular, size: 11, weight: 500, lineHeight: 16, caps: Font.MixedCase },
                { tag: "special.SectionCaps", style: Orvane.Style.ds4.text.special.SectionCaps, size: 13, weight: 400, lineHeight: 20, caps: Font.AllUppercase }
            ];
        }

        function test_typography(data) {
            const text = createTemporaryObject(textComponent, window, { text: "Section", aStyle: data.style });
            compare(text.font.pixelSize, data.size);
            compare(text.font.weight, data.weight);
            compare(text.lineHeight, data.lineHeight);
            compare(text.height, data.lineHeight);
            compare(text.font.capitalization, data.caps);
            compare(text.text, "Section");
        }

        function test_wrapped_lines_have_fixed_height() {
            const text = createTemporaryObject(textComponent, window, {
                text: "A text long enough to need two lines", width: 200, aStyle: Orvane.Style.ds4.text.body.LRegular
            });
            compare(text.lineCount, 2);
            compare(text.height, 48);
        }

        function test_elision() {
            const text = createTemporaryObject(textComponent, window, {
                text: "A text much longer than the width it is given", width: 100, wrapMode: Text.NoWrap, hasElide: true
            });
            verify(text.truncated);
            text.hasElide = false;
            verify(!text.truncated);
            verify(text.contentWidth > 100);
        }

        function test_disabled_text_is_only_dimmed() {
            let calls = 0;
            const text = createTemporaryObject(textComponent, window, {
                text: "Dim", isEnabled: false, isClickable: true, action: () => ++calls
            });
            compare(text.opacity, Orvane.Style.disabledOpacity);
            compare(text.color, Qt.color(Orvane.Style.ds4.figure.base));
            mouseClick(text);
            compare(calls, 1);
        }

        function test_click_mode() {
            const row = createTemporaryObject(rowComponent, window);
            const rowClicks = window.signalSpy(row.area, "clicked");
            let calls = 0;
            row.label.action = () => ++calls;
            mouseClick(row.label);
            compare(rowClicks.count, 1, "a plain text lets the click through");
            compare(calls, 0);
            row.label.isClickable = true;
            mouseClick(row.label);
            compare(rowClicks.count, 1, "a clickable text takes the click");
            compare(calls, 1);
        }

        function test_accessibility() {
            let calls = 0;
            const text = createTemporaryObject(textComponent, window, { accessiblePrefix: "title", text: "Hello", action: () => ++calls });
            compare(text.objectName, "title_text");
            compare(text.Accessible.role, Accessible.Paragraph);
            compare(text.Accessible.name, "Hello", "read as itself");
            compare(text.Accessible.description, "", "read once");
            verify(!text.Accessible.ignored);
            text.Accessible.pressAction();
            compare(calls, 0, "a text that is not clickable has no press action");
            text.isClickable = true;
            text.Accessible.pressAction();
            compare(calls, 1);
            text.text = "";
            verify(text.Accessible.ignored);
        }

        function test_user_link_handler_runs_too() {
            const text = createTemporaryObject(linkComponent, window);
            text.linkActivated("#anchor");
            compare(text.received, "#anchor");
        }

        function test_link_activation_data() {
            return [
                { tag: "address", link: "https://example.org/help", opened: ["https://example.org/help"] },
                { tag: "plain web address", link: "http://example.org", opened: ["http://example.org"] },
                { tag: "mail address", link: "mailto:help@example.org", opened: ["mailto:help@example.org"] },
                { tag: "anchor", link: "#anchor", opened: [] },
                { tag: "local file is not opened", link: "file:///etc/passwd", opened: [] },
                { tag: "program scheme is not opened", link: "javascript:alert(1)", opened: [] },
                { tag: "relative link is not opened", link: "help.html", opened: [] },
                { tag: "address behind another scheme is not opened", link: "ftp://example.org/https://", opened: [] }
            ];
        }

        function test_link_activation(data) {
            // A "#" or relative link would resolve against the document's qrc URL: catch every
            // scheme that a row could reach.
            for (const scheme of ["https", "http", "mailto", "qrc", "file", "javascript", "ftp"])
                testHelper.catchOpenedUrls(scheme);
            const before = testHelper.openedUrls.length;
            const text = createTemporaryObject(linkComponent, window);
            text.linkActivated(data.link);
            compare(testHelper.openedUrls.slice(before), data.opened);
            compare(text.received, data.link);
        }

        function test_pointing_hand_only_over_a_link() {
            const text = createTemporaryObject(linkComponent, window, {
                text: "<a href='https://example.org'>link</a> and then plain words"
            });
            const infoArea = findChild(text, "infoArea");
            compare(infoArea.cursorShape, Qt.PointingHandCursor);
            verify(!infoArea.visible);
            mouseMove(text, 5, 10);
            compare(text.hoveredLink, "https://example.org");
            verify(infoArea.visible);
            mouseMove(text, text.contentWidth - 5, 10);
            compare(text.hoveredLink, "");
            verify(!infoArea.visible, "leaving the link hides the area again");
            mouseMove(window, 700, 500);
        }

        Component {
            id: linkComponent
            Orvane.Text {
                property string received
                textFormat: Text.RichText
                text: "<a href='#anchor'>anchor</a>"
                onLinkActivated: link => received = link
            }
        }
    }
}
