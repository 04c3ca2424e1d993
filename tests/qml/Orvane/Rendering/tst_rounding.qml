import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Components as OrvaneComponents
import Orvane.Containers as OrvaneContainers
import Orvane.Screens as OrvaneScreens
import ZelvarTest

TestHost {
    id: window

    Rectangle {
        anchors.fill: parent
        color: "#000000"
    }

    component WhiteRow: OrvaneComponents.OrvaneComponent {
        width: parent.width
        height: 68
        color: "#ffffff"
    }

    Component {
        id: sectionComponent
        OrvaneContainers.Section {
            x: 20
            y: 20
            width: 200
            WhiteRow {}
            WhiteRow {}
        }
    }

    Component {
        id: delegatesComponent
        Column {
            x: 20
            y: 20
            width: 200
            spacing: 1
            OrvaneContainers.SectionRoundedDelegate {
                isFirst: true
                WhiteRow {}
            }
            OrvaneContainers.SectionRoundedDelegate {
                WhiteRow {}
            }
            OrvaneContainers.SectionRoundedDelegate {
                isLast: true
                WhiteRow {}
            }
        }
    }

    Component {
        id: pageComponent
        OrvaneScreens.ScreenItem {
            x: 20
            y: 20
            width: 200
            height: 150
            color: "#ffffff"
        }
    }

    Component {
        id: popupComponent
        OrvaneScreens.ScreenItemPopup {
            Rectangle {
                readonly property real contentHeight: 300
                width: parent.width
                height: 300
                color: "#ffffff"
            }
        }
    }

    TestCase {
        name: "Rounding"
        when: windowShown

        function near(image, x, y, expected) {
            const pixel = Qt.color(image.pixel(x, y));
            const wanted = Qt.color(expected);
            const close = Math.abs(pixel.r - wanted.r) < 0.05 && Math.abs(pixel.g - wanted.g) < 0.05
                && Math.abs(pixel.b - wanted.b) < 0.05;
            verify(close, x + "," + y + " is " + pixel + ", not " + expected);
        }

        // Grabbing renders the window at once.
        function shot() {
            return grabImage(window);
        }

        function test_rounded_section_cuts_its_outer_corners_data() {
            return [
                { tag: "rounded", sectionType: Orvane.Style.ds4.section.rounded, corner: "#000000" },
                { tag: "regular", sectionType: Orvane.Style.ds4.section.regular, corner: "#ffffff" }
            ];
        }

        function test_rounded_section_cuts_its_outer_corners(data) {
            const section = createTemporaryObject(sectionComponent, window, { sectionType: data.sectionType });
            tryCompare(section, "height", 137);
            const image = shot();
            for (const [x, y] of [[20, 20], [219, 20], [20, 156], [219, 156]])
                near(image, x, y, data.corner);
            for (const [x, y] of [[120, 21], [21, 54], [120, 87], [120, 155], [218, 120]])
                near(image, x, y, "#ffffff");
            near(image, 120, 88, "#000000");
        }

        function test_list_delegates_round_their_own_corners() {
            const column = createTemporaryObject(delegatesComponent, window);
            tryCompare(column, "height", 3 * 68 + 2);
            const image = shot();
            near(image, 20, 20, "#000000");
            near(image, 219, 20, "#000000");
            near(image, 20, 87, "#ffffff");
            near(image, 20, 89, "#ffffff");
            near(image, 219, 156, "#ffffff");
            near(image, 20, 158, "#ffffff");
            near(image, 20, 225, "#000000");
            near(image, 219, 225, "#000000");
            near(image, 120, 120, "#ffffff");
        }

        function test_page_frame_corners_data() {
            return [
                { tag: "round", round: true, corner: "#000000" },
                { tag: "square", round: false, corner: "#ffffff" }
            ];
        }

        function test_page_frame_corners(data) {
            const page = createTemporaryObject(pageComponent, window, { round: data.round });
            const image = shot();
            for (const [x, y] of [[20, 20], [219, 20], [20, 169], [219, 169]])
                near(image, x, y, data.corner);
            near(image, 120, 95, "#ffffff");
        }

        function test_popup_plate_is_drawn_with_rounded_corners() {
            const popup = createTemporaryObject(popupComponent, window);
            popup.open();
            tryCompare(popup, "opened", true);
            compare(popup.height, 300);
            const image = shot();
            near(image, 400, 300, "#ffffff");
            near(image, 158, 158, "#ffffff");
            near(image, 400, 151, "#ffffff");
            near(image, 150, 150, "#000000");
            near(image, 649, 449, "#000000");
            near(image, 100, 100, "#000000");
        }
    }
}
