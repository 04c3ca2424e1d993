import QtQuick
import QtTest
import Orvane as Orvane
import ZelvarTest

TestHost {
    id: window

    Component {
        id: areaComponent
        Rectangle {
            property alias area: area
            width: 100
            height: 40
            Orvane.MouseArea { id: area }
        }
    }

    Component {
        id: maskComponent
        Rectangle {
            property alias mask: mask
            width: 100
            height: 60
            color: "#ffffff"
            Orvane.CornersMask { id: mask }
        }
    }

    Component {
        id: inputComponent
        TextInput {
            width: 200
            height: 30
            text: "caret"
            cursorDelegate: Orvane.Cursor { objectName: "caret" }
        }
    }

    TestCase {
        name: "SmallItems"
        when: windowShown

        function test_mouse_area_follows_isEnabled() {
            const row = createTemporaryObject(areaComponent, window);
            const clicks = window.signalSpy(row.area, "clicked");
            compare(row.area.width, 100);
            verify(row.area.hoverEnabled);
            row.area.isEnabled = false;
            verify(!row.area.enabled);
            compare(row.area.cursorShape, Qt.ArrowCursor);
            mouseMove(row, 50, 20);
            mouseClick(row);
            compare(clicks.count, 0);
            verify(!row.area.containsMouse);
            row.area.isEnabled = true;
            compare(row.area.cursorShape, Qt.PointingHandCursor);
            mouseClick(row);
            compare(clicks.count, 1);
        }

        function test_corners_mask_data() {
            return [
                { tag: "radius 12", radius: 12, corner: "#000000" },
                { tag: "radius 0", radius: 0, corner: "#ffffff" }
            ];
        }

        function test_corners_mask(data) {
            const frame = createTemporaryObject(maskComponent, window);
            frame.mask.maskRadius = data.radius;
            const shot = grabImage(frame);
            for (const [x, y] of [[0, 0], [99, 0], [0, 59], [99, 59]])
                verify(Qt.colorEqual(shot.pixel(x, y), data.corner), x + "," + y + ": " + shot.pixel(x, y));
            for (const [x, y] of [[50, 0], [0, 30], [50, 30], [12, 12], [99, 30]])
                verify(Qt.colorEqual(shot.pixel(x, y), "#ffffff"), x + "," + y + ": " + shot.pixel(x, y));
        }

        function test_caret() {
            const input = createTemporaryObject(inputComponent, window);
            input.forceActiveFocus();
            const caret = findChild(input, "caret");
            compare(caret.color, Qt.color(Orvane.Style.colors.interactive));
            compare(caret.width, 1.5);
            verify(caret.visible);
            input.focus = false;
            verify(!caret.visible, "no caret without focus");
            input.forceActiveFocus();
            verify(caret.visible);
            const interval = Application.styleHints.cursorFlashTime <= 1 ? 500 : Math.floor(Application.styleHints.cursorFlashTime / 2);
            compare(findChild(caret, "blinkTimer").interval, interval);
            tryCompare(caret, "opacity", 0, interval * 3);
            input.cursorPosition = 2;
            compare(caret.opacity, 1, "a cursor move shows the caret");
            input.select(0, 3);
            verify(!caret.visible, "a selection hides the caret");
            caret.opacity = 0;
            input.deselect();
            verify(caret.visible);
            compare(caret.opacity, 1);
        }

        function test_caret_blink_interval_data() {
            return [
                { tag: "1000 ms", flashTime: 1000, interval: 500 },
                { tag: "1061 ms", flashTime: 1061, interval: 530 },
                { tag: "0 ms", flashTime: 0, interval: 500 },
                { tag: "1 ms", flashTime: 1, interval: 500 },
                { tag: "2 ms", flashTime: 2, interval: 1 }
            ];
        }

        function test_caret_blink_interval(data) {
            const systemFlashTime = Application.styleHints.cursorFlashTime;
            const input = createTemporaryObject(inputComponent, window);
            input.forceActiveFocus();
            const timer = findChild(findChild(input, "caret"), "blinkTimer");
            // The interval follows a change of the system setting.
            testHelper.setCursorFlashTime(data.flashTime);
            const interval = timer.interval;
            testHelper.setCursorFlashTime(systemFlashTime);
            compare(interval, data.interval);
        }
    }
}
