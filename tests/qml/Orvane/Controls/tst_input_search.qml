import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Controls as OrvaneControls
import ZelvarTest

TestHost {
    id: window

    Item {
        id: host
        width: 400
        height: 100
    }

    Item {
        id: restoredFocus
        y: 500
        width: 10
        height: 10
    }

    // Stands in for the window's outside-click listener: every press anywhere in the window is
    // announced before it goes on to the item under the pointer.
    QtObject {
        id: listener

        property int restores: 0

        signal mousePressed

        function restoreFocusItem() {
            ++restores;
            restoredFocus.forceActiveFocus();
        }
    }

    MouseArea {
        anchors.fill: parent
        z: 10
        onPressed: mouse => {
            listener.mousePressed();
            mouse.accepted = false;
        }
    }

    Component {
        id: searchComponent
        OrvaneControls.InputSearch { accessiblePrefix: "find" }
    }

    TestCase {
        name: "InputSearch"
        when: windowShown

        function init() {
            listener.restores = 0;
            restoredFocus.forceActiveFocus();
        }

        function makeSearch(properties) {
            const search = createTemporaryObject(searchComponent, host, properties || {});
            return [search, window.signalSpy(search, "inputFinished")];
        }

        function plate(search) {
            return search.atomInput.parent;
        }

        function crossButton(search) {
            const icon = window.findNamed(plate(search), "_button_icon");
            verify(icon, "clear button");
            return icon;
        }

        // The area over the field and the clear button, which takes no press.
        function pointerArea(search) {
            return window.findItem(search, item => item.parent === search && item.hoverEnabled && item.acceptedButtons === Qt.NoButton);
        }

        function test_geometry_data() {
            return [
                { tag: "with background", hasBackground: true, band: Orvane.Style.ds4.bg.high },
                { tag: "without background", hasBackground: false, band: Orvane.Style.ds4.figure.transparent }
            ];
        }

        function test_geometry(data) {
            const [search] = makeSearch({ hasBackground: data.hasBackground });
            compare(Qt.size(search.width, search.height), Qt.size(400, 48));
            compare(window.plateOf(search).color, Qt.color(data.band));
            const box = plate(search);
            compare(Qt.rect(box.x, box.y, box.width, box.height), Qt.rect(16, 4, 368, 40));
            compare(box.radius, 8);
            compare(box.color, Qt.color(Orvane.Style.ds4.bg.base));
            compare(search.atomInput.x, 40);
            compare(search.atomInput.width, 368 - 48);
            const icon = window.findNamed(search, "find_icon");
            compare(Qt.point(icon.x, icon.width), Qt.point(8, 24));
            compare(icon.color, Qt.color(Orvane.Style.ds4.figure.nonessential));
            compare(search.objectName, "find_input_search_area");
            compare(search.atomInput.objectName, "find_input_search_field");
            search.atomInput.forceActiveFocus();
            compare(box.color, Qt.color(Orvane.Style.ds4.bg.low));
        }

        function test_burst_of_typing_gives_one_signal() {
            const [search, spy] = makeSearch({ delayInterval: 300 });
            mouseClick(search.atomInput);
            keyClick("c");
            keyClick("a");
            keyClick("m");
            const typed = Date.now();
            compare(spy.count, 0);
            spy.wait(1000);
            verify(Date.now() - typed >= 290, "the delay runs from the last edit");
            wait(350);
            compare(spy.count, 1);
            compare(search.atomInput.text, "cam");
            search.atomInput.text = "set by the host";
            wait(350);
            compare(spy.count, 1, "a program's change starts no delay");
        }

        function test_every_edit_without_delay_data() {
            return [
                { tag: "no delay", properties: {} },
                { tag: "a negative delay counts as none", properties: { delayInterval: -200 } }
            ];
        }

        function test_every_edit_without_delay(data) {
            failOnWarning(/.*/);
            const [search, spy] = makeSearch(data.properties);
            mouseClick(search.atomInput);
            keyClick("a");
            tryCompare(spy, "count", 1);
            keyClick("b");
            tryCompare(spy, "count", 2);
        }

        function test_clear_button() {
            const [search, spy] = makeSearch({ delayInterval: 50 });
            mouseClick(search.atomInput);
            keyClick("x");
            spy.wait();
            const cross = crossButton(search);
            verify(cross.visible);
            compare(search.atomInput.width, 368 - 48 - 32);
            compare(cross.mapToItem(plate(search), 0, 0).x, 368 - 8 - 24);
            mouseClick(cross);
            compare(search.atomInput.text, "");
            verify(search.atomInput.activeFocus, "the field keeps the focus");
            verify(!cross.visible, "no text, no button");
            spy.wait();
            compare(spy.count, 2);
        }

        function test_read_only_field_has_no_clear_button() {
            const [search] = makeSearch();
            search.atomInput.text = "abc";
            search.atomInput.readOnly = true;
            search.atomInput.forceActiveFocus();
            verify(!crossButton(search).visible);
            compare(search.atomInput.x + search.atomInput.width, 368 - 8);
        }

        function test_disabled() {
            const [search] = makeSearch();
            search.atomInput.text = "abc";
            search.atomInput.forceActiveFocus();
            search.isEnabled = false;
            verify(!search.atomInput.enabled);
            compare(window.findNamed(search, "find_icon").opacity, Orvane.Style.disabledOpacity);
            compare(crossButton(search).opacity, Orvane.Style.disabledOpacity);
            compare(plate(search).opacity, 1, "band and plate are not dimmed");
        }

        function test_outside_presses_data() {
            return [
                { tag: "on the search icon", x: 16 + 8 + 12, y: 24, focus: false, restores: 1 },
                { tag: "elsewhere in the window", x: 600, y: 300, focus: false, restores: 1 },
                { tag: "in the band's margin", x: 8, y: 24, focus: false, restores: 1 },
                { tag: "on the field", x: 100, y: 24, focus: true, restores: 0 },
                { tag: "on the clear button", x: 400 - 24 - 12, y: 24, focus: true, restores: 0 }
            ];
        }

        function test_outside_presses(data) {
            const [search] = makeSearch({ outsideClickListener: listener });
            mouseClick(search.atomInput);
            keyClick("a");
            mouseMove(window, data.x, data.y);
            mousePress(window, data.x, data.y);
            compare(search.atomInput.activeFocus, data.focus);
            compare(listener.restores, data.restores);
            mouseRelease(window, data.x, data.y);
        }

        function test_press_without_focus_does_nothing() {
            makeSearch({ outsideClickListener: listener });
            mouseMove(window, 600, 300);
            mouseClick(window, 600, 300);
            compare(listener.restores, 0);
        }

        function test_pointer_shapes_data() {
            return [
                { tag: "over the field", x: 100, shape: Qt.IBeamCursor },
                { tag: "between field and button", x: 400 - 56 + 4, shape: Qt.ArrowCursor },
                { tag: "over the button", x: 400 - 36, shape: Qt.PointingHandCursor }
            ];
        }

        function test_pointer_shapes(data) {
            const [search] = makeSearch();
            mouseClick(search.atomInput);
            keyClick("a");
            const area = pointerArea(search);
            compare(Qt.point(area.x, area.width), Qt.point(56, 400 - 56 - 24));
            mouseMove(search, data.x, 24);
            compare(area.cursorShape, data.shape);
        }
    }
}
