import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Components.Devices as OrvaneDevices
import ZelvarTest

TestHost {
    id: window

    // The row a host gives the list: the library's sortable row with the entry's data.
    Component {
        id: rowComponent
        OrvaneDevices.DeviceSortSmall {
            property var model
            // A list model gives its roles, an array its entry objects.
            readonly property string name: !model ? "" : typeof model.modelData === "object" ? model.modelData.name : model.name
            title: name
            accessiblePrefix: name
        }
    }

    // A scrolling page with the list below a spacer, as a settings page holds it.
    Component {
        id: pageComponent
        Flickable {
            id: page

            property alias list: sortList
            property alias entries: entries
            property int spacer: 100
            property int count: 5
            property int below: 100

            width: 500
            height: 400
            contentWidth: width
            contentHeight: pageColumn.height

            ListModel { id: entries }

            Column {
                id: pageColumn
                width: page.width
                Item { width: 1; height: page.spacer }
                OrvaneDevices.SettingsSortSmall {
                    id: sortList
                    model: entries
                    flickable: page
                    positionY: y
                    delegateComponent: rowComponent
                    accessiblePrefix: "cameras"
                }
                Item { width: 1; height: page.below }
            }

            Component.onCompleted: {
                for (let i = 0; i < count; ++i)
                    entries.append({ name: "cam" + i });
            }
        }
    }

    TestCase {
        name: "SettingsSortSmall"
        when: windowShown

        property var pointer: Qt.point(0, 0)

        function init() {
            failOnWarning(/.*/);
        }

        function makePage(properties) {
            const page = createTemporaryObject(pageComponent, window, properties);
            tryCompare(page.list, "height", page.count * 69 - 1);
            return page;
        }

        function names(page) {
            const result = [];
            for (let i = 0; i < page.entries.count; ++i)
                result.push(page.entries.get(i).name);
            return result.join(" ");
        }

        function row(page, name) {
            const found = window.findNamed(page, name + "_area");
            verify(found, name);
            return found;
        }

        function handle(page, name) {
            return window.findNamed(row(page, name), name + "_burger_button_icon_button_icon");
        }

        function press(item) {
            pointer = item.mapToItem(window, item.width / 2, item.height / 2);
            mousePress(window, pointer.x, pointer.y);
        }

        // Moves the pressed pointer by dy in steps of at most 8 pixels, letting the list lay
        // itself out after each step as it would between two real pointer moves.
        function dragBy(page, dy) {
            const steps = Math.max(1, Math.ceil(Math.abs(dy) / 8));
            const start = pointer.y;
            for (let i = 1; i <= steps; ++i) {
                pointer = Qt.point(pointer.x, start + dy * i / steps);
                mouseMove(window, pointer.x, pointer.y, -1, Qt.LeftButton);
                waitForItemPolished(findChild(page.list, "listView"));
            }
        }

        function release() {
            mouseRelease(window, pointer.x, pointer.y, Qt.LeftButton);
        }

        function test_rows_show_their_entries() {
            const page = makePage({});
            compare(page.list.objectName, "cameras_settings_sort_small_area");
            compare(page.list.width, 500);
            for (let i = 0; i < 5; ++i) {
                const item = row(page, "cam" + i);
                compare(item.title, "cam" + i);
                compare(item.mapToItem(page.list, 0, 0), Qt.point(24, i * 69));
            }
            row(page, "cam1").height = 100;
            tryCompare(page.list, "height", 5 * 69 - 1 + 32);
            compare(row(page, "cam2").mapToItem(page.list, 0, 0).y, 2 * 69 + 32);
        }

        function test_a_press_on_the_handle_lifts_the_row_and_puts_it_back() {
            const page = makePage({});
            const moves = window.signalSpy(page.list, "moveTo");
            const item = row(page, "cam1");
            press(handle(page, "cam1"));
            verify(item.isDragging);
            compare(item.parent.parent.parent, page, "lifted into the flickable itself");
            compare(item.mapToItem(page.list, 0, 0), Qt.point(24, 69), "in its place on screen");
            release();
            verify(!item.isDragging);
            compare(item.color, Qt.color(Orvane.Style.ds4.bg.highest));
            compare(item.mapToItem(page.list, 0, 0), Qt.point(24, 69));
            verify(item.parent.parent.parent !== page);
            compare(moves.count, 0);
        }

        function test_a_press_on_the_body_drags_nothing() {
            const page = makePage({});
            const moves = window.signalSpy(page.list, "moveTo");
            const item = row(page, "cam0");
            press(window.findNamed(item, "cam0_title_text"));
            dragBy(page, 150);
            verify(!item.isDragging);
            compare(item.mapToItem(page.list, 0, 0), Qt.point(24, 0));
            release();
            compare(names(page), "cam0 cam1 cam2 cam3 cam4");
            compare(moves.count, 0);
            compare(page.contentY, 0);
        }

        function test_dragging_the_first_row_to_the_end() {
            const page = makePage({ spacer: 20 });
            const moves = window.signalSpy(page.list, "moveTo");
            press(handle(page, "cam0"));
            dragBy(page, 34);
            compare(names(page), "cam0 cam1 cam2 cam3 cam4", "the centre is still in its own slot");
            dragBy(page, 2);
            compare(names(page), "cam1 cam0 cam2 cam3 cam4", "the centre passed into the second slot");
            dragBy(page, 300);
            compare(names(page), "cam1 cam2 cam3 cam4 cam0");
            compare(row(page, "cam0").mapToItem(page, 0, 0).y, 20 + page.list.height - 68 + 1, "pulled 1 pixel past the list's end");
            compare(moves.count, 0);
            release();
            compare(moves.count, 1);
            compare(moves.signalArguments[0][0], 0);
            compare(moves.signalArguments[0][1], 4);
            const item = row(page, "cam0");
            verify(!item.isDragging);
            compare(item.mapToItem(page.list, 0, 0), Qt.point(24, 4 * 69));
            compare(page.contentY, 0);
        }

        function test_dragging_back_to_the_start_reports_nothing() {
            const page = makePage({ spacer: 40 });
            const moves = window.signalSpy(page.list, "moveTo");
            press(handle(page, "cam0"));
            dragBy(page, 150);
            compare(names(page), "cam1 cam2 cam0 cam3 cam4");
            dragBy(page, -200);
            compare(names(page), "cam0 cam1 cam2 cam3 cam4");
            release();
            compare(moves.count, 0);
        }

        function test_a_single_row_never_moves() {
            const page = makePage({ count: 1 });
            const moves = window.signalSpy(page.list, "moveTo");
            press(handle(page, "cam0"));
            dragBy(page, 60);
            dragBy(page, -120);
            release();
            compare(names(page), "cam0");
            compare(moves.count, 0);
        }

        function test_holding_the_row_near_the_bottom_scrolls_the_page() {
            const page = makePage({ count: 8 });
            const moves = window.signalSpy(page.list, "moveTo");
            press(handle(page, "cam0"));
            dragBy(page, 210);
            const item = row(page, "cam0");
            const held = item.mapToItem(page, 0, 0).y;
            verify(held > 400 - 68 - 30);
            tryVerify(() => page.contentY > 0, 1000, "scrolling starts");
            // 0.5 pixel per millisecond, to 30 pixels past the list's end.
            const target = 100 + page.list.height - 400 + 30;
            verify(page.contentY < target);
            tryCompare(page, "contentY", target, 2000);
            compare(item.mapToItem(page, 0, 0).y, held, "the row stays put on screen");
            release();
            compare(moves.count, 1);
            compare(moves.signalArguments[0][1], 7, "rows passing under the row reorder it");
            compare(page.contentY, target);
        }

        function test_leaving_the_edge_zone_stops_the_scroll() {
            const page = makePage({ count: 8 });
            press(handle(page, "cam0"));
            dragBy(page, 210);
            tryVerify(() => page.contentY > 10, 1000);
            dragBy(page, -100);
            const stopped = page.contentY;
            wait(100);
            compare(page.contentY, stopped);
            release();
        }

        function test_scrolling_up_stops_at_the_content_top() {
            const page = makePage({ spacer: 10 });
            press(handle(page, "cam2"));
            dragBy(page, -200);
            tryCompare(page, "contentY", 0, 1000);
            wait(100);
            compare(page.contentY, 0, "not past the content");
            release();
            compare(names(page), "cam2 cam0 cam1 cam3 cam4");
        }

        function test_rows_stay_without_a_page_or_a_movable_model_data() {
            return [
                { tag: "no page", page: false },
                { tag: "a plain array", page: true }
            ];
        }

        function test_rows_stay_without_a_page_or_a_movable_model(data) {
            const page = makePage();
            if (data.page)
                page.list.model = [{ name: "cam0" }, { name: "cam1" }, { name: "cam2" }, { name: "cam3" }, { name: "cam4" }];
            else
                page.list.flickable = null;
            const moved = window.signalSpy(page.list, "moveTo");
            // The page may flick under the pointer; the row keeps its place in the list.
            const top = row(page, "cam0").mapToItem(page.list, 0, 0).y;
            press(handle(page, "cam0"));
            dragBy(page, 150);
            compare(row(page, "cam0").mapToItem(page.list, 0, 0).y, top, "the row stays in its place");
            release();
            compare(moved.count, 0);
            compare(names(page), "cam0 cam1 cam2 cam3 cam4");
            verify(!row(page, "cam0").isDragging);
        }

        // Past a taller neighbour the row moves once its centre lies in the slot it takes, and
        // stays there while the pointer goes on moving.
        function test_rows_of_different_heights_move_once() {
            const page = makePage({ spacer: 20 });
            row(page, "cam1").height = 150;
            tryCompare(page.list, "height", 5 * 69 - 1 + 82);
            const item = row(page, "cam0");
            const centre = () => item.mapToItem(page.list, 0, 0).y + 34;
            press(handle(page, "cam0"));
            for (const step of [8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, -8, -8, -8, -8, -8, -8, -8, -8, -8, -8, -8, -8, -8, -8, -8, -8, -8, -8]) {
                const before = names(page);
                dragBy(page, step);
                const expected = step > 0 ? (centre() >= 151 ? "cam1 cam0" : "cam0 cam1") : (centre() <= 68 ? "cam0 cam1" : "cam1 cam0");
                compare(names(page), expected + " cam2 cam3 cam4", "centre " + centre() + " after " + before);
            }
            release();
        }

        function test_a_list_with_room_around_it_never_scrolls() {
            const page = makePage({ spacer: 40, count: 3 });
            press(handle(page, "cam1"));
            dragBy(page, -150);
            compare(row(page, "cam1").mapToItem(page, 0, 0).y, 40 - 1, "pulled 1 pixel past the list");
            dragBy(page, 400);
            compare(row(page, "cam1").mapToItem(page, 0, 0).y, 40 + 3 * 69 - 1 - 68 + 1);
            wait(50);
            compare(page.contentY, 0);
            release();
        }
    }
}
