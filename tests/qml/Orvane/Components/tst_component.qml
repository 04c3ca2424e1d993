import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Components as OrvaneComponents
import ZelvarTest

TestHost {
    id: window

    Component {
        id: componentComponent
        OrvaneComponents.OrvaneComponent {
            x: 100
            y: 100
            width: 200
            height: 60
        }
    }

    Component {
        id: ownColourComponent
        OrvaneComponents.OrvaneComponent {
            x: 100
            y: 100
            width: 200
            height: 60
            color: Orvane.Style.ds4.figure.transparent
        }
    }

    // A library item that hands its enable state to the items in it, as a section's row column does.
    Component {
        id: enablingColumnComponent
        Column {
            property bool isEnabled: false
            property alias row: row
            width: 200
            OrvaneComponents.OrvaneComponent { id: row; width: 200; height: 60 }
        }
    }

    Component {
        id: plainParentComponent
        Item {
            property alias row: row
            width: 200
            height: 60
            OrvaneComponents.OrvaneComponent { id: row; width: 200; height: 60 }
        }
    }

    TestCase {
        name: "OrvaneComponent"
        when: windowShown

        function init() {
            mouseMove(window, 5, 5);
        }

        function test_defaults() {
            const row = createTemporaryObject(componentComponent, window);
            compare(row.color, Qt.color(Orvane.Style.ds4.bg.highest));
            compare(row.opacity, 1);
            verify(row.isEnabled);
            verify(row.enabled);
            compare(row.status, Orvane.Style.ds4.status.DEFAULT);
            compare(row.objectName, "_area");
            compare(row.Accessible.role, Accessible.Grouping);
            verify(row.Accessible.checkable);
        }

        function test_enabled_cannot_be_set() {
            const row = createTemporaryObject(componentComponent, window);
            let refused = false;
            try {
                row.enabled = false;
            } catch (error) {
                refused = true;
            }
            verify(refused);
            verify(row.enabled);
        }

        function test_background_under_the_pointer_data() {
            return [
                { tag: "without hover the background stays", hasHover: false, isSelected: false, hovered: false, colour: Orvane.Style.ds4.bg.highest },
                { tag: "with hover the background lightens", hasHover: true, isSelected: false, hovered: true, colour: Orvane.Style.ds4.bg.high },
                { tag: "selection wins over hover", hasHover: true, isSelected: true, hovered: true, colour: Orvane.Style.ds4.special.selection },
                { tag: "selection without hover", hasHover: false, isSelected: true, hovered: false, colour: Orvane.Style.ds4.special.selection }
            ];
        }

        function test_background_under_the_pointer(data) {
            const row = createTemporaryObject(componentComponent, window, { hasHover: data.hasHover, isSelected: data.isSelected });
            mouseMove(row, 100, 30);
            compare(row.isHovered, data.hovered);
            compare(row.color, Qt.color(data.colour));
            mouseMove(window, 5, 5);
            verify(!row.isHovered);
        }

        function test_press_dims_and_release_clicks() {
            const row = createTemporaryObject(componentComponent, window);
            const clicks = window.signalSpy(row, "clicked");
            mousePress(row, 100, 30);
            verify(row.isPressed);
            compare(row.opacity, 0.6);
            compare(clicks.count, 0);
            mouseRelease(row, 100, 30);
            compare(row.opacity, 1);
            compare(clicks.count, 1);
        }

        function test_pointer_is_ignored_data() {
            return [
                { tag: "not interactive", properties: { interactive: false }, accessibleClicks: 1 },
                { tag: "disabled", properties: { isEnabled: false }, accessibleClicks: 0 }
            ];
        }

        function test_pointer_is_ignored(data) {
            const properties = Object.assign({ hasHover: true }, data.properties);
            const row = createTemporaryObject(componentComponent, window, properties);
            const clicks = window.signalSpy(row, "clicked");
            mouseMove(row, 100, 30);
            verify(!row.isHovered);
            compare(row.color, Qt.color(Orvane.Style.ds4.bg.highest));
            mousePress(row, 100, 30);
            compare(row.opacity, 1);
            mouseRelease(row, 100, 30);
            compare(clicks.count, 0);
            row.Accessible.pressAction();
            compare(clicks.count, data.accessibleClicks, "the accessibility action clicks only where a click would");
        }

        function test_accessibility_action_of_a_hidden_item() {
            const row = createTemporaryObject(componentComponent, window, { visible: false });
            const clicks = window.signalSpy(row, "clicked");
            verify(!row.Accessible.checkable);
            row.Accessible.pressAction();
            compare(clicks.count, 0);
        }

        function test_own_colour_binding_survives_hover_and_selection() {
            const row = createTemporaryObject(ownColourComponent, window, { hasHover: true });
            mouseMove(row, 100, 30);
            verify(row.isHovered);
            row.isSelected = true;
            compare(row.color, Qt.color(Orvane.Style.ds4.figure.transparent));
        }

        function test_enable_state_from_the_parent() {
            const column = createTemporaryObject(enablingColumnComponent, window);
            verify(!column.row.isEnabled, "a library parent's isEnabled");
            column.isEnabled = true;
            verify(column.row.isEnabled);

            const item = createTemporaryObject(plainParentComponent, window);
            verify(item.row.isEnabled);
            item.enabled = false;
            verify(!item.row.isEnabled, "a plain parent's enabled");
            item.row.isEnabled = true;
            verify(item.row.isEnabled, "an explicit value replaces the binding");
            item.enabled = true;
            item.enabled = false;
            verify(item.row.isEnabled);
        }

        function test_without_a_parent_it_is_disabled_until_one_is_given() {
            failOnWarning(/TypeError/);
            const row = createTemporaryObject(componentComponent, null);
            verify(!row.isEnabled);
            row.parent = window;
            verify(row.isEnabled);
        }
    }
}
