import QtQuick
import QtTest
import Orvane.Timeline as OrvaneTimeline
import ZelvarTest

TestHost {
    id: window

    Component {
        id: hostComponent

        // A strip like the player's timeline: 64 px high, the surface from y 8 down.
        Item {
            property alias surface: surface
            property var amounts: []
            property var clicks: []
            property int wheels: 0
            property int wheelsBelow: 0

            width: 200
            height: 64

            MouseArea {
                anchors.fill: parent
                onWheel: wheelsBelow += 1
            }

            OrvaneTimeline.TimelineDragHandler {
                id: surface

                onDragAmount: value => amounts.push(value)
                mouseArea.onClicked: mouse => clicks.push(mouse.button)
                mouseArea.onWheel: wheels += 1
            }
        }
    }

    TestCase {
        name: "TimelineDragHandler"
        when: windowShown

        function sum(values) {
            return values.reduce((total, value) => total + value, 0);
        }

        // Press, move in small steps as a hand would, release.
        function drag(item, from, by) {
            mousePress(item, from.x, from.y, Qt.LeftButton);
            const steps = 10;
            for (let i = 1; i <= steps; ++i)
                mouseMove(item, from.x + by.x * i / steps, from.y + by.y * i / steps, -1, Qt.LeftButton);
            const activeWhileMoving = item.surface.dragActive;
            mouseRelease(item, from.x + by.x, from.y + by.y, Qt.LeftButton);
            return activeWhileMoving;
        }

        function test_surface_spans_three_widths_below_the_top_strip() {
            const host = createTemporaryObject(hostComponent, window);
            compare(host.surface.x, 0);
            compare(host.surface.y, 8);
            compare(host.surface.width, 600);
            compare(host.surface.height, 59);
            host.width = 300;
            compare(host.surface.width, 900);
        }

        function test_drag_reports_minus_the_horizontal_movement_data() {
            return [
                { tag: "20 px to the right", by: Qt.point(20, 0), total: -20 },
                { tag: "60 px to the left", by: Qt.point(-60, 0), total: 60 },
                { tag: "diagonally, only the horizontal part", by: Qt.point(40, 30), total: -40 },
                { tag: "vertically, nothing", by: Qt.point(0, 40), total: 0 }
            ];
        }

        function test_drag_reports_minus_the_horizontal_movement(data) {
            const host = createTemporaryObject(hostComponent, window);
            verify(drag(host, Qt.point(100, 20), data.by));
            compare(sum(host.amounts), data.total);
            verify(host.amounts.every(value => value !== 0), "vertical steps report nothing");
            verify(!host.surface.dragActive);
            compare(host.clicks.length, 0, "a drag is no click");
        }

        function test_second_drag_counts_from_its_own_press() {
            const host = createTemporaryObject(hostComponent, window);
            drag(host, Qt.point(100, 20), Qt.point(30, 0));
            host.amounts = [];
            drag(host, Qt.point(100, 20), Qt.point(30, 0));
            compare(sum(host.amounts), -30);
        }

        function test_closed_hand_while_dragging() {
            const host = createTemporaryObject(hostComponent, window);
            compare(host.surface.mouseArea.cursorShape, Qt.ArrowCursor);
            mousePress(host, 100, 20);
            for (let x = 105; x <= 140; x += 5)
                mouseMove(host, x, 20, -1, Qt.LeftButton);
            verify(host.surface.dragActive);
            compare(host.surface.mouseArea.cursorShape, Qt.ClosedHandCursor);
            mouseRelease(host, 140, 20);
            compare(host.surface.mouseArea.cursorShape, Qt.ArrowCursor);
        }

        function test_clicks_of_left_and_middle_button_only_data() {
            return [
                { tag: "left", button: Qt.LeftButton, taken: true },
                { tag: "middle", button: Qt.MiddleButton, taken: true },
                { tag: "right", button: Qt.RightButton, taken: false }
            ];
        }

        function test_clicks_of_left_and_middle_button_only(data) {
            const host = createTemporaryObject(hostComponent, window);
            mouseClick(host, 50, 30, data.button);
            compare(host.clicks, data.taken ? [data.button] : []);
        }

        function test_click_beside_the_host_still_reaches_the_surface() {
            const host = createTemporaryObject(hostComponent, window);
            mouseClick(host, 500, 30);
            compare(host.clicks, [Qt.LeftButton], "the surface reaches beyond the host's right edge");
        }

        function test_disabled_drag_leaves_presses_to_the_mouse_area() {
            const host = createTemporaryObject(hostComponent, window);
            host.surface.dragHandler.enabled = false;
            verify(!drag(host, Qt.point(100, 20), Qt.point(40, 0)));
            compare(host.amounts, []);
        }

        function test_only_a_mouse_wheel_stops_at_the_surface_data() {
            return [
                { tag: "mouse wheel", trackpad: false, wheels: 1, wheelsBelow: 0 },
                { tag: "trackpad scroll passes on", trackpad: true, wheels: 0, wheelsBelow: 1 }
            ];
        }

        function test_only_a_mouse_wheel_stops_at_the_surface(data) {
            const host = createTemporaryObject(hostComponent, window);
            if (data.trackpad)
                testHelper.scrollGesture(host, 50, 30, Qt.point(0, 12), Qt.point(0, 24));
            else
                mouseWheel(host, 50, 30, 0, 120);
            compare(host.wheels, data.wheels);
            compare(host.wheelsBelow, data.wheelsBelow);
        }
    }
}
