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
        height: 86
    }

    Component {
        id: iconComponent
        OrvaneRows.InfoContainerIcon {
            accessiblePrefix: "empty"
            icon.source: Orvane.Style.icons.Info.M
            textElement.text: "No recordings"
        }
    }

    Component {
        id: downloadComponent
        OrvaneRows.InfoDownloading {
            accessiblePrefix: "file"
            title: "Front door"
            subtitle: "Waiting"
        }
    }

    TestCase {
        name: "InfoDownloadRows"
        when: windowShown

        readonly property string threeLines: "Downloading the recording of the front door camera from the cloud archive of the device in the evening"

        function init() {
            host.height = 86;
        }

        function part(row, name) {
            const found = window.findNamed(row, name);
            verify(found, name);
            return found;
        }

        function test_caption_drops_away_in_a_low_parent_data() {
            return [
                { tag: "85 px", parentHeight: 85, caption: false, height: 24 },
                { tag: "86 px", parentHeight: 86, caption: true, height: 64 }
            ];
        }

        function test_caption_drops_away_in_a_low_parent(data) {
            host.height = data.parentHeight;
            const block = createTemporaryObject(iconComponent, host);
            compare(block.objectName, "empty");
            compare(block.Accessible.role, Accessible.Grouping);
            const icon = part(block, "empty_icon");
            compare(Qt.rect(icon.x, icon.y, icon.width, icon.height), Qt.rect(148, 0, 24, 24));
            compare(icon.color, Qt.color(Orvane.Style.colors.light1));
            compare(part(block, "empty_text").visible, data.caption);
            tryCompare(block, "height", data.height);
        }

        function test_long_caption_is_elided() {
            const block = createTemporaryObject(iconComponent, host);
            block.textElement.text = threeLines;
            const caption = part(block, "empty_text");
            compare(Qt.point(caption.x, caption.width), Qt.point(16, 320 - 32));
            compare(caption.lineCount, 1);
            verify(caption.truncated);
            compare(caption.height, 24);
        }

        function test_download_row_layout_data() {
            return [
                { tag: "one line each", subtitle: "Waiting", height: 64 },
                { tag: "a three-line subtitle counts two lines", subtitle: threeLines, height: 84 }
            ];
        }

        function test_download_row_layout(data) {
            const row = createTemporaryObject(downloadComponent, host, { subtitle: data.subtitle });
            compare(row.height, data.height);
            compare(row.color, Qt.color(Orvane.Style.ds4.bg.highest));
            const title = part(row, "file_text_title_text");
            compare(title.mapToItem(row, 0, 0), Qt.point(16, 12));
            compare(title.width, 320 - 99);
            compare(part(row, "file_text_subtitle_text").color, Qt.color(Orvane.Style.colors.secondary));
            const plate = part(row, "file_button_button_mini_area");
            compare(plate.mapToItem(row, 0, 0), Qt.point(320 - 16 - 51, (data.height - 30) / 2));
            compare(part(row, "file_button_button_mini_icon").source, Orvane.Style.ds4.buttonMini.search.icon);
            compare(plate.color, Qt.color(Orvane.Style.ds4.figure.interactive));
        }

        function test_cross_preset() {
            const row = createTemporaryObject(downloadComponent, host, { styleButton: Orvane.Style.ds4.buttonMini.cross });
            compare(part(row, "file_button_button_mini_icon").source, Orvane.Style.icons.Cross.M);
            compare(part(row, "file_button_button_mini_area").color, Qt.color(Orvane.Style.ds4.figure.attention));
        }

        function test_only_the_button_reports() {
            const row = createTemporaryObject(downloadComponent, host);
            const spy = window.signalSpy(row, "clickedButton");
            mousePress(row, 40, 30);
            compare(row.opacity, 1, "the row does not dim");
            mouseRelease(row, 40, 30);
            const plate = part(row, "file_button_button_mini_area");
            mouseClick(plate, 10, 10, Qt.RightButton);
            compare(spy.count, 0);
            mouseClick(plate);
            compare(spy.count, 1);
        }

        function test_row_state_does_not_reach_its_parts() {
            const row = createTemporaryObject(downloadComponent, host, { isEnabled: false, status: Orvane.Style.ds4.status.ATTENTION });
            const spy = window.signalSpy(row, "clickedButton");
            compare(part(row, "file_text_title_text").opacity, 1);
            compare(part(row, "file_text_subtitle_text").color, Qt.color(Orvane.Style.colors.secondary));
            mouseClick(part(row, "file_button_button_mini_area"));
            compare(spy.count, 1);
        }
    }
}
