import QtQuick
import QtTest
import Orvane.Controls as OrvaneControls
import ZelvarTest

// What the player's buttons share: none takes the keyboard focus, and both clicks of a double
// click count.
TestHost {
    id: window

    Component {
        id: barButton
        OrvaneControls.ButtonContainedRectMedium { icon: ui.icons.Start.M }
    }

    Component {
        id: iconButton
        OrvaneControls.ButtonIcon { source: ui.icons.Cross.M }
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
            verify(!button.activeFocusOnTab);
            keyClick(Qt.Key_Tab);
            verify(!button.activeFocus, "Tab does not stop at the button");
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
    }
}
