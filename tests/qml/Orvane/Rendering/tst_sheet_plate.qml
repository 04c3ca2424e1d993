import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Modals as OrvaneModals
import ZelvarTest

TestHost {
    id: window

    Rectangle {
        anchors.fill: parent
        color: "#808080"
    }

    Item {
        id: holder
        x: 100
        y: 100
        width: 50
        height: 20
    }

    Component {
        id: sheetComponent
        OrvaneModals.SheetAction {
            options: [{ text: "A" }, { text: "B" }, { text: "C" }]
        }
    }

    TestCase {
        name: "SheetPlate"
        when: windowShown

        function grey(image, x, y) {
            return Qt.color(image.pixel(x, y)).r;
        }

        // The sheet lies at (100, 120), 300 wide and 3 × 32 + 2 = 98 high, on a mid-grey window.
        function test_rounded_plate_with_a_shadow_below() {
            const sheet = createTemporaryObject(sheetComponent, holder);
            sheet.open();
            tryCompare(sheet, "opened", true);
            const image = grabImage(window);
            compare(Qt.color(image.pixel(380, 136)), Qt.color(Orvane.Style.ds4.bg.highest), "an option row");
            compare(Qt.color(image.pixel(380, 152)), Qt.color(Orvane.Style.ds4.bg.base), "the plate between two rows");
            const corner = grey(image, 100, 120);
            verify(corner > 0.35 && corner < 0.5, "the corner is cut and lies in the shadow: " + corner);
            verify(grey(image, 250, 219) < 0.3, "a dark shadow just below the sheet");
            verify(grey(image, 250, 235) > 0.45, "which fades out");
        }
    }
}
