import QtQuick
import QtQuick.Controls
import QtTest
import Orvane as Orvane
import ZelvarTest

TestHost {
    id: window

    Component {
        id: viewComponent
        Orvane.ScrollView {
            property alias rows: rows
            width: 200
            height: 200
            Repeater {
                id: rows
                model: 10
                Rectangle { width: 50; height: 100; color: "gray" }
            }
        }
    }

    // Rows that are Tab stops, in a view whose parent counts the keys that the view leaves.
    Component {
        id: keyViewComponent
        Item {
            property alias view: view
            property int keysLeft: 0
            width: 200
            height: 200
            // The modifier keys that the test presses on their own are not counted.
            Keys.onPressed: event => {
                if (event.key !== Qt.Key_Control)
                    keysLeft++;
            }
            Orvane.ScrollView {
                id: view
                property int rowCount: 10
                anchors.fill: parent
                Repeater {
                    model: view.rowCount
                    Rectangle {
                        required property int index
                        objectName: "row" + index
                        width: 50
                        height: 100
                        activeFocusOnTab: true
                        color: "gray"
                    }
                }
            }
        }
    }

    Component {
        id: flickableComponent
        Flickable {
            width: 200
            height: 200
            contentHeight: 1000
            Orvane.ScrollBar.vertical: Orvane.ScrollBar {}
        }
    }

    Component {
        id: hiddenBarComponent
        Flickable {
            width: 200
            height: 200
            contentHeight: 1000
            Orvane.ScrollBar.vertical: Orvane.ScrollBar { isVisible: false }
        }
    }

    TestCase {
        name: "Scroll"
        when: windowShown

        function wheelArea(view) {
            return findChild(view.flickableArea, "wheelArea");
        }

        function test_view_shows_its_bar_only_for_taller_content_data() {
            return [
                { tag: "taller content", rows: 10, properties: {}, visible: true },
                { tag: "content as tall as the view", rows: 2, properties: {}, visible: false },
                { tag: "bar switched off", rows: 10, properties: { scrollBarVisibility: false }, visible: false },
                { tag: "disabled view", rows: 10, properties: { enabled: false }, visible: false }
            ];
        }

        function test_view_shows_its_bar_only_for_taller_content(data) {
            const view = createTemporaryObject(viewComponent, window, data.properties);
            view.rows.model = data.rows;
            tryCompare(view.scrollBar, "visible", data.visible);
            compare(view.ScrollBar.vertical, view.scrollBar);
            verify(view.scrollBar.hasPadding);
            compare(wheelArea(view).enabled, data.visible, "the wheel is the flickable's own without a bar");
        }

        function test_children_stack_in_one_column() {
            const view = createTemporaryObject(viewComponent, window, { leftPadding: 10, rightPadding: 6 });
            const column = view.rows.parent;
            compare(column.width, 184);
            compare(view.contentHeight, 1000);
            compare(view.rows.itemAt(3).y, 300);
            view.contentEnabled = false;
            verify(!view.rows.itemAt(0).enabled);
        }

        function test_top_margin() {
            const view = createTemporaryObject(viewComponent, window, { topPadding: 30 });
            compare(view.flickableArea.y, 30);
            view.isTopMargin = false;
            compare(view.flickableArea.y, 0);
        }

        function test_wheel_data() {
            return [
                { tag: "one notch down", from: 0, delta: -120, to: 120 },
                { tag: "one notch up near the top", from: 50, delta: 120, to: 0 },
                { tag: "one notch down near the end", from: 750, delta: -120, to: 800 }
            ];
        }

        function test_wheel(data) {
            const view = createTemporaryObject(viewComponent, window);
            view.flickableArea.contentY = data.from;
            mouseWheel(view, 100, 100, 0, data.delta);
            compare(view.flickableArea.contentY, data.to);
        }

        function test_horizontal_wheel_moves_nothing() {
            const view = createTemporaryObject(viewComponent, window);
            view.flickableArea.contentY = 100;
            mouseWheel(view, 100, 100, -120, 0);
            compare(view.flickableArea.contentY, 100);
        }

        function test_scrollTo_data() {
            return [
                { tag: "near the top", y: 20, position: 0 },
                { tag: "middle", y: 420, position: 0.4 },
                { tag: "beyond the end", y: 5000, position: 0.8 }
            ];
        }

        function test_scrollTo(data) {
            const view = createTemporaryObject(viewComponent, window);
            view.flickableArea.contentY = 300;
            view.scrollBar.scrollTo(data.y);
            tryCompare(view.scrollBar, "position", data.position, 1000);
        }

        function test_scrollTo_without_content_keeps_a_number() {
            const flickable = createTemporaryObject(flickableComponent, window, { contentHeight: 0 });
            const bar = flickable.Orvane.ScrollBar.vertical;
            bar.scrollTo(20);
            verify(!isNaN(bar.scrollAnimation.to));
            wait(50);
            verify(!isNaN(bar.position));
        }

        function test_second_scrollTo_before_the_start_wins() {
            const view = createTemporaryObject(viewComponent, window);
            view.scrollBar.scrollTo(620);
            view.scrollBar.scrollTo(220);
            tryCompare(view.scrollBar, "position", 0.2, 1000);
        }

        function test_scrollTo_while_running_keeps_its_target() {
            const view = createTemporaryObject(viewComponent, window);
            view.scrollBar.scrollTo(620);
            tryVerify(() => view.scrollBar.scrollAnimation.running, 200);
            view.scrollBar.scrollTo(220);
            tryCompare(view.scrollBar, "position", 0.6, 1000);
            wait(50);
            compare(view.scrollBar.position, 0.6);
        }

        function test_bar_layout_data() {
            return [
                { tag: "with padding", padded: true, width: 12, hoveredWidth: 16 },
                { tag: "without padding", padded: false, width: 4, hoveredWidth: 4 }
            ];
        }

        function test_bar_layout(data) {
            const flickable = createTemporaryObject(flickableComponent, window);
            const bar = flickable.Orvane.ScrollBar.vertical;
            bar.hasPadding = data.padded;
            compare(bar.width, data.width);
            compare(bar.height, 200);
            compare(bar.x, 200 - data.width);
            mouseMove(bar, bar.width / 2, 100);
            tryCompare(bar, "width", data.hoveredWidth);
            mouseMove(window, 700, 500);
        }

        function test_pressed_indicator_colour() {
            const flickable = createTemporaryObject(flickableComponent, window);
            const bar = flickable.Orvane.ScrollBar.vertical;
            const indicator = findChild(bar, "indicator");
            compare(indicator.color, Qt.color(Orvane.Style.ds4.figure.secondary));
            mousePress(bar, bar.width / 2, 10);
            compare(indicator.color, Qt.color(Orvane.Style.ds4.figure.nonessential));
            mouseRelease(bar, bar.width / 2, 10);
        }

        function test_bar_fades_after_movement() {
            const flickable = createTemporaryObject(flickableComponent, window);
            const bar = flickable.Orvane.ScrollBar.vertical;
            wait(1300);
            compare(bar.opacity, 1, "opaque until the content first moves");
            flickable.contentY = 100;
            compare(bar.opacity, 1);
            wait(800);
            compare(bar.opacity, 1);
            tryCompare(bar, "opacity", 0, 1000);
        }

        function test_bar_stays_while_the_pointer_rests_on_it() {
            const flickable = createTemporaryObject(flickableComponent, window);
            const bar = flickable.Orvane.ScrollBar.vertical;
            mouseMove(bar, bar.width / 2, 100);
            flickable.contentY = 100;
            wait(1500);
            compare(bar.opacity, 1);
            mouseMove(window, 700, 500);
            wait(800);
            compare(bar.opacity, 1);
            tryCompare(bar, "opacity", 0, 1000);
        }

        function test_bar_created_invisible_is_transparent() {
            const flickable = createTemporaryObject(hiddenBarComponent, window);
            const bar = flickable.Orvane.ScrollBar.vertical;
            tryCompare(bar, "opacity", 0, 500);
            flickable.contentY = 100;
            mouseMove(bar, bar.width / 2, 100);
            wait(250);
            compare(bar.opacity, 0);
            mouseMove(window, 700, 500);
        }

        function test_invisible_bar_stays_transparent() {
            const flickable = createTemporaryObject(flickableComponent, window);
            const bar = flickable.Orvane.ScrollBar.vertical;
            bar.isVisible = false;
            bar.opacity = 0;
            flickable.contentY = 100;
            mouseMove(bar, bar.width / 2, 100);
            wait(250);
            compare(bar.opacity, 0);
            mouseMove(window, 700, 500);
        }

        // Up and Down move 40 pixels, PageUp and PageDown a view less 40, Home and End to the ends,
        // never past them; other keys, and every key over content that fits, are left to the
        // parent.
        function test_keys_scroll_data() {
            return [
                { tag: "Down", from: 0, key: Qt.Key_Down, to: 40 },
                { tag: "Up", from: 100, key: Qt.Key_Up, to: 60 },
                { tag: "keypad Down", from: 0, key: Qt.Key_Down, modifiers: Qt.KeypadModifier, to: 40 },
                { tag: "PageDown", from: 0, key: Qt.Key_PageDown, to: 160 },
                { tag: "PageUp", from: 500, key: Qt.Key_PageUp, to: 340 },
                { tag: "End", from: 0, key: Qt.Key_End, to: 800 },
                { tag: "Home", from: 500, key: Qt.Key_Home, to: 0 },
                { tag: "Down at the end", from: 800, key: Qt.Key_Down, to: 800 },
                { tag: "Up at the top", from: 0, key: Qt.Key_Up, to: 0 },
                { tag: "PageDown near the end", from: 700, key: Qt.Key_PageDown, to: 800 },
                { tag: "Ctrl+End", from: 100, key: Qt.Key_End, modifiers: Qt.ControlModifier, to: 800 },
                { tag: "a letter", from: 100, key: Qt.Key_A, to: 100, left: true },
                { tag: "content that fits", rows: 2, from: 0, key: Qt.Key_End, to: 0, left: true }
            ];
        }

        function test_keys_scroll(data) {
            const host = createTemporaryObject(keyViewComponent, window);
            const view = host.view;
            if (data.rows) {
                view.rowCount = data.rows;
                tryCompare(view.flickableArea, "contentHeight", data.rows * 100);
            }
            window.findNamed(view, "row0").forceActiveFocus();
            view.flickableArea.contentY = data.from;
            keyClick(data.key, data.modifiers ?? Qt.NoModifier);
            compare(view.flickableArea.contentY, data.to);
            compare(host.keysLeft, data.left ? 1 : 0);
        }

        // A row that Tab reaches below or above the view's edge comes into view with 16 pixels
        // around it, moving the content no more than that, within its ends; one in view moves
        // nothing.
        function test_focus_scrolls_into_view() {
            const view = createTemporaryObject(keyViewComponent, window).view;
            const moves = [[0, 0], [1, 16], [5, 600 + 16 - 200], [4, 400 - 16], [2, 184], [9, 800], [8, 784], [0, 0]];
            for (const [index, contentY] of moves) {
                window.findNamed(view, "row" + index).forceActiveFocus(Qt.TabFocusReason);
                compare(view.flickableArea.contentY, contentY, "row " + index);
            }
        }

        function test_accessibility() {
            const view = createTemporaryObject(viewComponent, window, { accessiblePrefix: "list" });
            compare(view.objectName, "list_scroll_view");
            compare(view.scrollBar.objectName, "list_scrollbar");
            verify(findChild(view.scrollBar, "indicator").Accessible.ignored, "the bar is the one scroll bar read");
            compare(view.scrollBar.Accessible.name, "");
        }
    }
}
