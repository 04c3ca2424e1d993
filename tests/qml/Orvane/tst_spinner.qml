import QtQuick
import QtTest
import Orvane as Orvane
import ZelvarTest

TestHost {
    id: window

    Component {
        id: spinnerComponent
        Orvane.Spinner {}
    }

    TestCase {
        name: "Spinner"
        when: windowShown

        function parts(spinner) {
            return {
                spinnerItem: findChild(spinner, "spinnerItem"),
                timer: findChild(spinner, "finalAnimationTimer"),
                circle: findChild(spinner, "finishCircle"),
                checkMark: findChild(spinner, "checkMarkSource")
            };
        }

        function test_sizes_data() {
            return [
                { tag: "default", size: undefined, pixels: 40, border: 4 },
                { tag: "S", size: Orvane.Style.ds4.spinnerSize.S, pixels: 16, border: 2 },
                { tag: "M", size: Orvane.Style.ds4.spinnerSize.M, pixels: 24, border: 2 },
                { tag: "L", size: Orvane.Style.ds4.spinnerSize.L, pixels: 40, border: 4 },
                { tag: "XL", size: Orvane.Style.ds4.spinnerSize.XL, pixels: 80, border: 4 },
                { tag: "string of the S token", size: "16x16", pixels: 16, border: 2 }
            ];
        }

        function test_sizes(data) {
            const properties = data.size === undefined ? {} : { size: data.size };
            const spinner = createTemporaryObject(spinnerComponent, window, properties);
            compare(spinner.width, data.pixels);
            compare(spinner.height, data.pixels);
            compare(spinner.sizeInPixels, data.pixels);
            compare(spinner.borderWidth, data.border);
            compare(parts(spinner).checkMark.width, 16);
        }

        function test_unknown_size_keeps_the_last_one() {
            const spinner = createTemporaryObject(spinnerComponent, window, { size: Orvane.Style.ds4.spinnerSize.M });
            spinner.size = "33x33";
            compare(spinner.width, 24);
            compare(spinner.borderWidth, 2);
            const fresh = createTemporaryObject(spinnerComponent, window, { size: "7x7" });
            compare(fresh.width, 0);
        }

        function test_rotates_only_while_visible() {
            const spinner = createTemporaryObject(spinnerComponent, window, { visible: false });
            const spinnerItem = parts(spinner).spinnerItem;
            wait(100);
            compare(spinnerItem.rotation, 0);
            spinner.visible = true;
            tryVerify(() => spinnerItem.rotation > 0, 500);
            wait(300);
            spinner.visible = false;
            spinner.visible = true;
            verify(spinnerItem.rotation < 30, "showing it again starts from 0, not " + spinnerItem.rotation);
        }

        function test_finalize() {
            const spinner = createTemporaryObject(spinnerComponent, window);
            const p = parts(spinner);
            verify(!p.checkMark.visible, "a spinning spinner draws no check mark");
            spinner.finalize();
            wait(100);
            spinner.finalize();
            compare(p.circle.border.width, 0, "the disc waits for the arc to close");
            tryCompare(p.spinnerItem, "arcEnd", 360, 400);
            const rotation = p.spinnerItem.rotation;
            tryVerify(() => p.circle.border.width === 20, 600);
            tryCompare(p.checkMark, "scale", 1, 500);
            verify(p.checkMark.visible, "the check mark shows once it grows");
            compare(p.spinnerItem.rotation, rotation, "the rotation stopped");
        }

        function test_finished_spinner_ignores_finalize() {
            const spinner = createTemporaryObject(spinnerComponent, window);
            const p = parts(spinner);
            spinner.finalize();
            tryCompare(p.checkMark, "scale", 1, 1500);
            spinner.finalize();
            wait(100);
            compare(p.spinnerItem.arcEnd, 360);
            verify(!p.timer.running, "the finishing timer stays stopped");
        }

        function test_accessibility() {
            const spinner = createTemporaryObject(spinnerComponent, window, { accessiblePrefix: "loading" });
            compare(spinner.objectName, "loading_spinner");
            compare(spinner.Accessible.role, Accessible.Graphic);
            verify(parts(spinner).checkMark.Accessible.ignored);
        }
    }
}
