import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Controls as OrvaneControls
import ZelvarTest

// What the buttons share: a click leaves the keyboard focus where it is and Tab reaches the
// button, both clicks of a double click count, the keyboard and assistive technology press a
// button only where a mouse click would, and every hover, press and focus look shows on screen.
TestHost {
    id: window

    Component {
        id: barButton
        OrvaneControls.ButtonContainedRectMedium { icon: Orvane.Style.icons.Start.M }
    }

    Component {
        id: iconButton
        OrvaneControls.ButtonIcon { source: Orvane.Style.icons.Cross.M }
    }

    Component {
        id: containedButton
        OrvaneControls.ButtonContained { text: "Open" }
    }

    Component {
        id: outlinedButton
        OrvaneControls.ButtonOutlined { text: "Cancel" }
    }

    Component {
        id: containedRectButton
        OrvaneControls.ButtonContainedRect { text: "Export" }
    }

    Component {
        id: smallButton
        OrvaneControls.ButtonContainedSmall { text: "Add" }
    }

    Component {
        id: textRectButton
        OrvaneControls.ButtonTextRect { text: "More" }
    }

    Component {
        id: miniButton
        OrvaneControls.ButtonMini { style: Orvane.Style.ds4.buttonMini.search }
    }

    Component {
        id: rowButton
        OrvaneControls.ButtonRow { text: "Delete" }
    }

    Component {
        id: leftAlignedRowButton
        OrvaneControls.ButtonRowLeftAlign { text: "Rename" }
    }

    Component {
        id: rowComponent
        ClickableRow {}
    }

    Component {
        id: fieldComponent
        TextInput {
            x: 400
            width: 200
            height: 30
            text: "field"
        }
    }

    TestCase {
        name: "Buttons"
        when: windowShown

        function buttons() {
            return [
                { tag: "player bar button", component: barButton },
                { tag: "icon button", component: iconButton },
                { tag: "contained pill button", component: containedButton },
                { tag: "outlined pill button", component: outlinedButton }
            ];
        }

        function test_a_click_leaves_the_keyboard_focus_where_it_is_data() {
            return buttons();
        }

        function test_a_click_leaves_the_keyboard_focus_where_it_is(data) {
            const field = createTemporaryObject(fieldComponent, window);
            const button = createTemporaryObject(data.component, window, { y: 100 });
            field.forceActiveFocus();
            mouseClick(button, 10, 10);
            verify(field.activeFocus, "the field keeps the focus");
            verify(!button.activeFocus);
            keyClick(Qt.Key_Tab);
            verify(button.activeFocus, "Tab stops at the button");
            verify(button.showsFocus, "and draws its ring");
            button.isEnabled = false;
            verify(button.activeFocus, "disabled while focused, it keeps the focus until it leaves");
            field.forceActiveFocus();
            keyClick(Qt.Key_Tab);
            verify(!button.activeFocus, "Tab passes a disabled button");
        }

        function test_both_clicks_of_a_double_click_count_data() {
            return buttons();
        }

        function test_both_clicks_of_a_double_click_count(data) {
            const button = createTemporaryObject(data.component, window, { y: 100 });
            const clicks = window.signalSpy(button, "clicked");
            mouseDoubleClickSequence(button, 10, 10);
            compare(clicks.count, 2);
        }

        // Each button, and whether its loading state stops the mouse.
        function family() {
            return [
                { tag: "player bar button", component: barButton, loadingBlocks: false },
                { tag: "icon button", component: iconButton, loadingBlocks: false },
                { tag: "contained pill button", component: containedButton, loadingBlocks: true },
                { tag: "small contained button", component: smallButton, loadingBlocks: false },
                { tag: "outlined pill button", component: outlinedButton, loadingBlocks: true },
                { tag: "contained rectangular button", component: containedRectButton, loadingBlocks: true },
                { tag: "text rectangle button", component: textRectButton, loadingBlocks: true },
                { tag: "mini button", component: miniButton, loadingBlocks: true },
                { tag: "row button", component: rowButton, loadingBlocks: true },
                { tag: "left-aligned row button", component: leftAlignedRowButton, loadingBlocks: true }
            ];
        }

        function test_every_route_presses_only_where_a_mouse_click_would_data() {
            const rows = [];
            for (const button of family()) {
                rows.push(Object.assign({}, button, { tag: button.tag + " enabled: clicks", isEnabled: true, isLoading: false, clicks: 1 }));
                rows.push(Object.assign({}, button, { tag: button.tag + " disabled: nothing", isEnabled: false, isLoading: false, clicks: 0 }));
                rows.push(Object.assign({}, button, {
                    tag: button.tag + " loading: " + (button.loadingBlocks ? "nothing" : "clicks"),
                    isEnabled: true, isLoading: true, clicks: button.loadingBlocks ? 0 : 1
                }));
            }
            return rows;
        }

        // The mouse, assistive technology, Enter, the keypad's Enter and Space: each presses once
        // where a click does, and none where it does not.
        function test_every_route_presses_only_where_a_mouse_click_would(data) {
            const button = createTemporaryObject(data.component, window, {
                y: 100, isEnabled: data.isEnabled, isLoading: data.isLoading
            });
            const clicks = window.signalSpy(button, "clicked");
            mouseClick(button, 10, 10);
            compare(clicks.count, data.clicks, "the mouse");
            compare(button.Accessible.checkable, data.isEnabled, "reachable only while enabled");
            button.Accessible.pressAction();
            compare(clicks.count, 2 * data.clicks, "assistive technology, as the mouse");
            button.forceActiveFocus();
            keyClick(Qt.Key_Return);
            keyClick(Qt.Key_Enter, Qt.KeypadModifier);
            keyClick(Qt.Key_Space);
            compare(clicks.count, 5 * data.clicks, "the keys, as the mouse");
            keyClick(Qt.Key_Return, Qt.ControlModifier);
            compare(clicks.count, 5 * data.clicks, "Ctrl+Enter is not the button's");
        }
    }

    TestCase {
        name: "ButtonPixels"
        when: windowShown

        function test_hover_and_press_looks_show_data() {
            return [
                { tag: "player bar button dims its content when hovered", component: barButton, looks: ["hovered"] },
                { tag: "icon button dims when pressed", component: iconButton, looks: ["pressed"] },
                { tag: "contained pill button dims when hovered, more when pressed", component: containedButton, looks: ["hovered", "pressed"] },
                { tag: "small contained button dims its content when hovered", component: smallButton, looks: ["hovered"] },
                { tag: "outlined pill button dims when hovered, more when pressed", component: outlinedButton, looks: ["hovered", "pressed"] },
                { tag: "contained rectangular button darkens when pressed", component: containedRectButton, looks: ["pressed"] },
                { tag: "text rectangle button dims when pressed", component: textRectButton, looks: ["pressed"] },
                { tag: "mini button dims when hovered, more when pressed", component: miniButton, looks: ["hovered", "pressed"] }
            ];
        }

        // Each look is grabbed after the one before it, and each must change the picture.
        function test_hover_and_press_looks_show(data) {
            if (Qt.platform.pluginName === "offscreen")
                skip("icons are drawn by a shader, which the software renderer leaves out: run under Xvfb");
            const row = createTemporaryObject(rowComponent, window);
            const button = data.component.createObject(row, { x: 20, y: 20 });
            let before = grabImage(row);
            keep(before, data.tag, "at-rest");
            for (const look of data.looks) {
                if (look === "hovered")
                    mouseMove(button, 10, 10);
                else
                    mousePress(button, 10, 10);
                const after = grabImage(row);
                keep(after, data.tag, look);
                verify(!after.equals(before), look + " changes the picture");
                before = after;
            }
            if (data.looks.includes("pressed"))
                mouseRelease(button, 10, 10);
            mouseMove(window, 700, 500);
        }

        function test_keyboard_focus_draws_the_ring_data() {
            return [
                { tag: "player bar button", component: barButton },
                { tag: "icon button", component: iconButton },
                { tag: "contained pill button", component: containedButton },
                { tag: "small contained button", component: smallButton },
                { tag: "outlined pill button", component: outlinedButton },
                { tag: "contained rectangular button", component: containedRectButton },
                { tag: "text rectangle button", component: textRectButton },
                { tag: "mini button", component: miniButton },
                { tag: "row button", component: rowButton },
                { tag: "left-aligned row button", component: leftAlignedRowButton }
            ];
        }

        // The ring stands the token's offset outside the control's edge, in the token's colour,
        // and goes with the focus; the unfocused picture is the control's own look.
        function test_keyboard_focus_draws_the_ring(data) {
            if (Qt.platform.pluginName === "offscreen")
                skip("icons are drawn by a shader, which the software renderer leaves out: run under Xvfb");
            const row = createTemporaryObject(rowComponent, window);
            const button = data.component.createObject(row, { x: 20, y: 20 });
            const unfocused = grabImage(row);
            keep(unfocused, data.tag, "unfocused");
            button.forceActiveFocus(Qt.TabFocusReason);
            const focused = grabImage(row);
            keep(focused, data.tag, "focused");
            verify(!focused.equals(unfocused), "the focus shows");
            // Half way down the left edge, in the middle of the ring's line.
            const ring = Orvane.Style.focusRing;
            const x = 20 - ring.offset - ring.width / 2;
            compare(focused.pixel(Math.floor(x), 20 + Math.floor(button.height / 2)), Qt.color(ring.color));
            verify(unfocused.pixel(Math.floor(x), 20 + Math.floor(button.height / 2)) !== Qt.color(ring.color));
            row.forceActiveFocus();
            verify(grabImage(row).equals(unfocused), "and goes with it");
        }

        function keep(picture, tag, stage) {
            const path = testHelper.artefactPath(tag.replace(/[^A-Za-z0-9]+/g, "-") + "-" + stage + ".png");
            if (path !== "")
                picture.save(path);
        }
    }
}
