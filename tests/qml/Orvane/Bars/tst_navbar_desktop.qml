import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Bars as OrvaneBars
import Orvane.Containers as OrvaneContainers
import ZelvarTest

TestHost {
    id: window

    readonly property string missingIcon: "qrc:/qt/qml/Orvane/graphics/icons/Missing-M.svg"

    // The bar lies on a row that counts the clicks reaching it, as a popup's content would.
    Component {
        id: barComponent
        ClickableRow {
            property alias bar: bar
            width: 400
            OrvaneBars.NavBarDesktop {
                id: bar
                accessiblePrefix: "info"
                title: "Information"
            }
        }
    }

    // The header of a popup's content, as the device-information and help popups build it.
    Component {
        id: popupContentComponent
        OrvaneContainers.ContainerContent {
            width: 340
            height: 400
            header: OrvaneContainers.HeaderContainer {
                OrvaneBars.NavBarDesktop {
                    accessiblePrefix: "info"
                    title: "Information"
                    rightFirstIcon: Orvane.Style.icons.Cross.M
                }
            }
        }
    }

    Component {
        id: bareBarComponent
        OrvaneBars.NavBarDesktop { title: "Information" }
    }

    TestCase {
        name: "NavBarDesktop"
        when: windowShown

        function makeBar(properties) {
            const row = createTemporaryObject(barComponent, window);
            for (const name in properties)
                row.bar[name] = properties[name];
            settle(row.bar);
            return row;
        }

        // The button rows lay out at the next polish; geometry is read after it.
        function settle(bar) {
            const band = part(bar, "navbar_text").parent;
            tryVerify(() => !isPolishScheduled(findChild(band, "leftIconsRow")) && !isPolishScheduled(findChild(band, "rightIconsRow")));
        }

        function part(bar, name) {
            return window.findNamed(bar, "info_" + name);
        }

        function button(bar, side) {
            return part(bar, "navbar_" + side + "_button_icon");
        }

        // Left edge of a button's icon in the bar, or null while the button is hidden.
        function buttonX(bar, side) {
            const icon = button(bar, side);
            return icon.parent.visible ? icon.mapToItem(bar, 0, 0).x : null;
        }

        function test_bar_fills_its_parent_at_a_fixed_height() {
            const bar = makeBar({ rightFirstIcon: Orvane.Style.icons.Cross.M }).bar;
            compare(bar.width, 400);
            compare(bar.height, 56);
            compare(bar.color, Qt.color(Orvane.Style.ds4.bg.high));
            compare(bar.objectName, "info_area");
            const title = part(bar, "navbar_text");
            compare(title.text, "Information");
            compare(title.font.pixelSize, 17);
            compare(title.height, 24);
            compare(title.mapToItem(bar, 0, 0).y, 16);
            compare(title.horizontalAlignment, Text.AlignHCenter);
            const cross = button(bar, "right");
            compare(cross.width, 24);
            compare(cross.height, 24);
            compare(cross.mapToItem(bar, 0, 0), Qt.point(400 - 16 - 24, 16));
            compare(cross.color, Qt.color(Orvane.Style.ds4.figure.interactive));

            bar.parent.width = 600;
            settle(bar);
            compare(bar.width, 600);
            compare(cross.mapToItem(bar, 0, 0).x, 600 - 16 - 24);
        }

        function test_bar_created_before_it_is_placed() {
            failOnWarning(/TypeError/);
            const bar = createTemporaryObject(bareBarComponent, null);
            compare(bar.width, 0);
            bar.parent = window;
            compare(bar.width, window.width);
        }

        function test_bar_in_a_popup_header() {
            const content = createTemporaryObject(popupContentComponent, window);
            const bar = window.findNamed(content, "info_area");
            settle(bar);
            compare(bar.width, 340);
            compare(bar.height, 56);
            compare(bar.parent.height, 56, "the header wrapper holds the bar alone");
            compare(button(bar, "right").mapToItem(bar, 0, 0), Qt.point(340 - 16 - 24, 16));
            compare(part(bar, "navbar_text").x, 56);
        }

        function test_transparent_bar_keeps_its_layout() {
            const bar = makeBar({ hasColor: false, rightFirstIcon: Orvane.Style.icons.Cross.M }).bar;
            compare(bar.color.a, 0);
            compare(part(bar, "navbar_text").x, 56);
            compare(buttonX(bar, "right"), 360);
        }

        // The title keeps equal margins at both sides: the wider button group's width plus 32,
        // or 16 with no button at all.
        function test_title_margins_follow_the_shown_buttons_data() {
            const icon = Orvane.Style.icons.Cross.M;
            return [
                { tag: "no buttons leave 16 at each side", properties: {}, margin: 16, left: null, right: null, second: null },
                { tag: "a left button alone", properties: { leftIcon: icon }, margin: 56, left: 16, right: null, second: null },
                { tag: "the rightmost button alone", properties: { rightFirstIcon: icon }, margin: 56, left: null, right: 360, second: null },
                { tag: "a second right button alone takes the rightmost place", properties: { rightSecondIcon: icon }, margin: 56, left: null, right: null, second: 360 },
                { tag: "one button at each side", properties: { leftIcon: icon, rightFirstIcon: icon }, margin: 56, left: 16, right: 360, second: null },
                { tag: "two right buttons widen the left margin too", properties: { rightFirstIcon: icon, rightSecondIcon: icon }, margin: 96, left: null, right: 360, second: 320 },
                { tag: "all three buttons", properties: { leftIcon: icon, rightFirstIcon: icon, rightSecondIcon: icon }, margin: 96, left: 16, right: 360, second: 320 },
                { tag: "a hidden left button counts as none", properties: { leftIcon: icon, isLeftIconHidden: true }, margin: 16, left: null, right: null, second: null },
                { tag: "a hidden rightmost button leaves its place to the second", properties: { rightFirstIcon: icon, isRightFirstIconHidden: true, rightSecondIcon: icon }, margin: 56, left: null, right: null, second: 360 },
                { tag: "a hidden second button", properties: { rightFirstIcon: icon, rightSecondIcon: icon, isRightSecondIconHidden: true }, margin: 56, left: null, right: 360, second: null },
                { tag: "an icon that cannot load still counts", properties: { leftIcon: missingIcon }, margin: 56, left: 16, right: null, second: null }
            ];
        }

        function test_title_margins_follow_the_shown_buttons(data) {
            if (data.properties.leftIcon === missingIcon)
                ignoreWarning(/Cannot open: qrc:.*Missing-M\.svg/);
            const bar = makeBar(data.properties).bar;
            const title = part(bar, "navbar_text");
            compare(title.x, data.margin);
            compare(title.width, 400 - 2 * data.margin);
            compare(buttonX(bar, "left"), data.left);
            compare(buttonX(bar, "right"), data.right);
            compare(buttonX(bar, "right_second"), data.second);
        }

        function test_margins_follow_changes_at_once() {
            const bar = makeBar({ rightFirstIcon: Orvane.Style.icons.Cross.M }).bar;
            const title = part(bar, "navbar_text");
            bar.rightSecondIcon = Orvane.Style.icons.Info.M;
            settle(bar);
            compare(title.x, 96);
            bar.isRightFirstIconHidden = true;
            settle(bar);
            compare(title.x, 56);
            compare(buttonX(bar, "right_second"), 360);
            bar.rightSecondIcon = "";
            settle(bar);
            compare(title.x, 16);
            compare(title.width, 368);
        }

        function test_long_title_is_elided_inside_the_margins() {
            const bar = makeBar({ rightFirstIcon: Orvane.Style.icons.Cross.M, title: "Information about the camera that recorded this video export" }).bar;
            const title = part(bar, "navbar_text");
            verify(title.truncated);
            compare(title.lineCount, 1);
            compare(title.height, 24);
            verify(title.contentWidth <= title.width);
            compare(title.x, 56);
        }

        function test_empty_title_is_left_out_of_the_accessibility_tree() {
            const bar = makeBar({ title: "" }).bar;
            verify(part(bar, "navbar_text").Accessible.ignored);
        }

        function test_each_button_fires_its_own_signal() {
            const icon = Orvane.Style.icons.Cross.M;
            const row = makeBar({ leftIcon: icon, rightFirstIcon: icon, rightSecondIcon: icon });
            const bar = row.bar;
            const spies = {
                left: window.signalSpy(bar, "leftIconClicked"),
                right: window.signalSpy(bar, "rightFirstIconClicked"),
                right_second: window.signalSpy(bar, "rightSecondIconClicked")
            };
            const barClicks = window.signalSpy(bar, "clicked");
            for (const side in spies) {
                mouseClick(button(bar, side), 12, 12);
                for (const other in spies)
                    compare(spies[other].count, other === side ? 1 : 0, side + " click seen by " + other);
                spies[side].clear();
            }
            compare(barClicks.count, 0);
            compare(row.clicks, 0, "the buttons keep their clicks");
        }

        function test_click_on_the_empty_bar_passes_through() {
            const row = makeBar({ rightFirstIcon: Orvane.Style.icons.Cross.M });
            const bar = row.bar;
            const barClicks = window.signalSpy(bar, "clicked");
            const crossClicks = window.signalSpy(bar, "rightFirstIconClicked");
            mouseClick(bar, 200, 28);
            mouseClick(bar, 5, 5);
            compare(barClicks.count, 0);
            compare(crossClicks.count, 0);
            compare(row.clicks, 2);
        }

        // Only the rightmost button follows the bar's enable state, through its state behaviour.
        function test_enable_state_of_the_buttons_data() {
            const behavior = Orvane.Style.ds4.stateBehavior;
            return [
                { tag: "an enabled bar enables the rightmost button", barEnabled: true, behavior: behavior.INHERITED, rightEnabled: true },
                { tag: "a disabled bar disables the rightmost button", barEnabled: false, behavior: behavior.INHERITED, rightEnabled: false },
                { tag: "always enabled wins over a disabled bar", barEnabled: false, behavior: behavior.ALWAYS_ENABLED, rightEnabled: true },
                { tag: "always disabled wins over an enabled bar", barEnabled: true, behavior: behavior.ALWAYS_DISABLED, rightEnabled: false },
                { tag: "an unknown behaviour enables", barEnabled: false, behavior: 7, rightEnabled: true }
            ];
        }

        function test_enable_state_of_the_buttons(data) {
            const icon = Orvane.Style.icons.Cross.M;
            const bar = makeBar({ leftIcon: icon, rightFirstIcon: icon, rightSecondIcon: icon,
                                  isEnabled: data.barEnabled, rightFirstIconStateBehavior: data.behavior }).bar;
            const right = window.signalSpy(bar, "rightFirstIconClicked");
            const left = window.signalSpy(bar, "leftIconClicked");
            const second = window.signalSpy(bar, "rightSecondIconClicked");
            compare(button(bar, "right").parent.stateBehavior, data.behavior);
            compare(button(bar, "right").opacity, data.rightEnabled ? 1 : Orvane.Style.disabledOpacity);
            mouseClick(button(bar, "right"), 12, 12);
            compare(right.count, data.rightEnabled ? 1 : 0);

            mouseClick(button(bar, "left"), 12, 12);
            mouseClick(button(bar, "right_second"), 12, 12);
            compare(left.count, 1);
            compare(second.count, 1);
            compare(button(bar, "left").opacity, 1);
            compare(bar.color, Qt.color(Orvane.Style.ds4.bg.high), "the background ignores the enable state");
            compare(part(bar, "navbar_text").opacity, 1, "so does the title");
        }
    }
}
