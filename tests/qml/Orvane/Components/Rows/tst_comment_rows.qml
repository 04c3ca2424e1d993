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

    Item {
        id: zeroWidthHost
        width: 0
        height: 100
    }

    Component { id: commentComponent; OrvaneRows.Comment { accessiblePrefix: "hint" } }
    Component { id: importantComponent; OrvaneRows.CommentImportant { accessiblePrefix: "note" } }
    // Reads rich text back as the words it shows.
    Component { id: plainTextComponent; TextEdit { textFormat: TextEdit.RichText } }

    Component {
        id: hiddenParentComponent
        Item {
            property alias comment: comment
            width: 320
            visible: false
            OrvaneRows.Comment { id: comment; text: "Hidden" }
        }
    }

    TestCase {
        name: "CommentRows"
        when: windowShown

        function part(row, name) {
            const found = window.findNamed(row, name);
            verify(found, name);
            return found;
        }

        function test_comment_height_data() {
            return [
                { tag: "one-line text", properties: { text: "Saved" }, height: 28 },
                { tag: "one-line title keeps the empty text's line", properties: { title: "Saved" }, height: 52 },
                { tag: "title, text and link", properties: { title: "Saved", text: "Done", linkHref: "#more", linkText: "More" }, height: 72 },
                { tag: "link without a target is hidden", properties: { text: "Done", linkText: "More" }, height: 28 },
                { tag: "link without a text is hidden", properties: { text: "Done", linkHref: "#more" }, height: 28 }
            ];
        }

        function test_comment_height(data) {
            const comment = createTemporaryObject(commentComponent, host, data.properties);
            tryCompare(comment, "height", data.height);
            compare(comment.color, Qt.color(Orvane.Style.ds4.figure.transparent));
        }

        function test_hidden_comment_takes_no_height() {
            const comment = createTemporaryObject(commentComponent, host, { text: "Saved" });
            tryCompare(comment, "height", 28);
            comment.visible = false;
            compare(comment.height, 0);
            const holder = createTemporaryObject(hiddenParentComponent, host);
            compare(holder.comment.height, 0);
            holder.visible = true;
            tryCompare(holder.comment, "height", 28);
        }

        function test_comment_in_a_parent_without_width_is_300_wide() {
            const comment = createTemporaryObject(commentComponent, zeroWidthHost, { text: "Saved" });
            compare(comment.width, 300);
        }

        function test_comment_lines_leave_room_for_the_icon_data() {
            return [
                { tag: "without an icon", icon: "", x: 0 },
                { tag: "with an icon", icon: Orvane.Style.icons.Info.S, x: 24 }
            ];
        }

        function test_comment_lines_leave_room_for_the_icon(data) {
            const comment = createTemporaryObject(commentComponent, host, { text: "Saved", icon: data.icon });
            const text = part(comment, "hint_comment_text");
            compare(text.mapToItem(comment, 0, 0).x, data.x);
            compare(text.mapToItem(comment, 0, 0).x + text.width, 320 - 16);
            const icon = part(comment, "hint_comment_icon");
            compare(icon.visible, data.icon !== "");
            compare(icon.y, 6);
        }

        function test_comment_colours_data() {
            const figure = Orvane.Style.ds4.figure;
            return [
                { tag: "default", status: Orvane.Style.ds4.status.DEFAULT, text: figure.secondary, title: figure.base },
                { tag: "attention", status: Orvane.Style.ds4.status.ATTENTION, text: figure.attention, title: figure.attention },
                { tag: "warning keeps the defaults", status: Orvane.Style.ds4.status.WARNING, text: figure.secondary, title: figure.base }
            ];
        }

        function test_comment_colours(data) {
            const comment = createTemporaryObject(commentComponent, host, { title: "T", text: "Saved", icon: Orvane.Style.icons.Info.S, status: data.status });
            compare(part(comment, "hint_comment_text").color, Qt.color(data.text));
            compare(part(comment, "hint_comment_icon").color, Qt.color(data.text));
            compare(part(comment, "hint_comment_title_text").color, Qt.color(data.title));
        }

        function test_comment_link_data() {
            return [
                { tag: "anchor reaches only the callback", href: "#details", opened: [] },
                { tag: "web page is opened and reported", href: "https://example.com/help", opened: ["https://example.com/help"] }
            ];
        }

        function test_comment_link(data) {
            testHelper.catchOpenedUrls("https");
            const openedBefore = testHelper.openedUrls.length;
            const reported = [];
            const comment = createTemporaryObject(commentComponent, host, {
                text: "Saved", linkHref: data.href, linkText: "Details", linkClickedCallback: link => reported.push(link)
            });
            const link = part(comment, "hint_comment_link_text");
            verify(link.visible);
            compare(link.textFormat, Text.RichText);
            compare(link.linkAt(5, 10), data.href);
            mouseClick(link, 5, 10);
            compare(reported, [data.href]);
            compare(testHelper.openedUrls.slice(openedBefore), data.opened);
        }

        // Host texts with markup stay one link that shows them as written.
        function test_link_texts_are_escaped() {
            testHelper.catchOpenedUrls("https");
            const openedBefore = testHelper.openedUrls.length;
            const reported = [];
            const href = "https://example.com/?a=1&b=\"x\"><b>bold</b>";
            const comment = createTemporaryObject(commentComponent, host, {
                text: "Saved", linkHref: href, linkText: "<i>Details</i> & more", linkClickedCallback: link => reported.push(link)
            });
            // The address arrives whole, in its percent-encoded form.
            const link = part(comment, "hint_comment_link_text");
            compare(decodeURIComponent(link.linkAt(5, 10)), href);
            mouseClick(link, 5, 10);
            compare(reported.map(decodeURIComponent), [href]);
            compare(testHelper.openedUrls.slice(openedBefore).map(decodeURIComponent), [href]);
            const plain = createTemporaryObject(plainTextComponent, host, { text: link.text });
            compare(plain.getText(0, plain.length), "<i>Details</i> & more");
        }

        function test_links_inside_the_text_skip_the_callback() {
            testHelper.catchOpenedUrls("https");
            const openedBefore = testHelper.openedUrls.length;
            const reported = [];
            const comment = createTemporaryObject(commentComponent, host, {
                text: "<a href=\"https://example.com/inline\">Inline</a>", textFormat: Text.RichText,
                linkClickedCallback: link => reported.push(link)
            });
            mouseClick(part(comment, "hint_comment_text"), 5, 10);
            compare(reported, []);
            compare(testHelper.openedUrls.slice(openedBefore), ["https://example.com/inline"]);
        }

        function test_comment_is_never_dimmed() {
            const comment = createTemporaryObject(commentComponent, host, { title: "T", text: "Saved", icon: Orvane.Style.icons.Info.S, isEnabled: false });
            for (const name of ["hint_comment_icon", "hint_comment_title_text", "hint_comment_text"])
                compare(part(comment, name).opacity, 1, name);
        }

        function test_important_comment_height_data() {
            return [
                { tag: "empty", properties: {}, height: 54 },
                { tag: "title and subtitle", properties: { title: "Not signed", subtitle: "The file carries no signature" }, height: 68 }
            ];
        }

        function test_important_comment_height(data) {
            const comment = createTemporaryObject(importantComponent, host, data.properties);
            tryCompare(comment, "height", data.height);
            compare(comment.color, Qt.color(Orvane.Style.ds4.bg.high));
        }

        function test_important_comment_icon_data() {
            const figure = Orvane.Style.ds4.figure;
            return [
                { tag: "default", status: Orvane.Style.ds4.status.DEFAULT, icon: figure.secondary },
                { tag: "warning", status: Orvane.Style.ds4.status.WARNING, icon: figure.warningContrast },
                { tag: "attention", status: Orvane.Style.ds4.status.ATTENTION, icon: figure.attention },
                { tag: "info falls back", status: Orvane.Style.ds4.status.INFO, icon: figure.secondary }
            ];
        }

        function test_important_comment_icon(data) {
            const comment = createTemporaryObject(importantComponent, host, {
                title: "Not signed", subtitle: "No signature", icon: Orvane.Style.icons.Warning.M, status: data.status
            });
            const icon = part(comment, "note_comment_important_icon");
            compare(icon.color, Qt.color(data.icon));
            compare(Qt.point(icon.x, icon.y), Qt.point(16, 16));
            compare(icon.width, 24, "the picture's own size");
            compare(part(comment, "note_comment_important_title_text").color, Qt.color(Orvane.Style.ds4.figure.base));
            compare(part(comment, "note_comment_important_subtitle_text").color, Qt.color(Orvane.Style.ds4.figure.secondary));
            compare(part(comment, "note_comment_important_title_text").parent.x, 56);
        }

        function test_disabled_important_comment_is_dimmed() {
            const comment = createTemporaryObject(importantComponent, host, {
                title: "Not signed", subtitle: "No signature", icon: Orvane.Style.icons.Warning.M, isEnabled: false
            });
            for (const name of ["note_comment_important_icon", "note_comment_important_title_text", "note_comment_important_subtitle_text"])
                compare(part(comment, name).opacity, Orvane.Style.disabledOpacity, name);
        }
    }
}
