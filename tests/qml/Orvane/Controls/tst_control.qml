import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Controls as OrvaneControls
import ZelvarTest

TestHost {
    id: window

    // The control has a part without a mouse area of its own.
    Component {
        id: rowComponent
        ClickableRow {
            property alias control: control
            width: 200
            height: 60
            OrvaneControls.OrvaneControl {
                id: control
                width: 100
                height: 40
                Rectangle { width: 50; height: 40; color: "gray" }
            }
        }
    }

    TestCase {
        name: "Control"
        when: windowShown

        function test_defaults() {
            const row = createTemporaryObject(rowComponent, window);
            const control = row.control;
            compare(control.__version__, 4.9);
            compare(control.accessiblePrefix, "");
            verify(control.enabled);
            verify(!control.hasEvents);
            verify(control.isEnabled);
            verify(!control.isLoading);
            compare(control.stateBehavior, Orvane.Style.ds4.stateBehavior.INHERITED);
            compare(control.status, Orvane.Style.ds4.status.DEFAULT);
        }

        function test_presses_on_the_control_data() {
            return [
                { tag: "left click is kept by the control", hasEvents: false, button: Qt.LeftButton, reachesRow: false },
                { tag: "right click goes on to the row", hasEvents: false, button: Qt.RightButton, reachesRow: true },
                { tag: "left click passes with hasEvents", hasEvents: true, button: Qt.LeftButton, reachesRow: true }
            ];
        }

        function test_presses_on_the_control(data) {
            const row = createTemporaryObject(rowComponent, window);
            row.control.hasEvents = data.hasEvents;
            for (const x of [25, 75]) // on the part, and on the bare control
                mouseClick(row.control, x, 20, data.button);
            compare(row.clicks, data.reachesRow ? 2 : 0);
            mouseClick(row, 150, 50);
            compare(row.clicks, data.reachesRow ? 3 : 1, "beside the control the row is clickable");
        }

        function test_blocking_area_shows_the_arrow_and_takes_no_hover() {
            const row = createTemporaryObject(rowComponent, window);
            const area = findChild(row.control, "blockingArea");
            compare(area.cursorShape, Qt.ArrowCursor);
            verify(!area.hoverEnabled);
            verify(area.enabled);
            row.control.hasEvents = true;
            verify(!area.enabled);
        }

        function test_enabled_cannot_be_assigned() {
            Qt.createQmlObject("import Orvane.Controls; OrvaneControl { isEnabled: false }", window).destroy();
            let message = "";
            try {
                Qt.createQmlObject("import Orvane.Controls; OrvaneControl { enabled: false }", window);
            } catch (error) {
                message = error.qmlErrors[0].message;
            }
            verify(message.includes("read-only"), message);
        }
    }
}
