import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Controls as OrvaneControls
import ZelvarTest

TestHost {
    id: window

    Component {
        id: rowComponent
        ClickableRow {
            property alias button: button
            property alias input: input
            TextInput { id: input; y: 60; width: 100; height: 20; text: "focus" }
            OrvaneControls.ButtonMini {
                id: button
                accessiblePrefix: "download"
                style: Orvane.Style.ds4.buttonMini.search
            }
        }
    }

    TestCase {
        name: "ButtonMini"
        when: windowShown

        function makeRow(properties) {
            const row = createTemporaryObject(rowComponent, window);
            for (const name in properties)
                row.button[name] = properties[name];
            return row;
        }

        function plate(button) {
            return window.findNamed(button, "download_button_mini_area");
        }

        function icon(button) {
            return window.findNamed(button, "download_button_mini_icon");
        }

        function test_presets_data() {
            const presets = Orvane.Style.ds4.buttonMini;
            return [
                { tag: "search", style: presets.search, color: Orvane.Style.ds4.figure.interactive, icon: presets.search.icon },
                { tag: "cross", style: presets.cross, color: Orvane.Style.ds4.figure.attention, icon: presets.cross.icon },
                { tag: "without colour", style: { icon: presets.restore.icon }, color: Orvane.Style.ds4.figure.interactive, icon: presets.restore.icon },
                { tag: "without icon", style: { color: Orvane.Style.ds4.figure.warningContrast }, color: Orvane.Style.ds4.figure.warningContrast, icon: "" },
                { tag: "no preset", style: undefined, color: Orvane.Style.ds4.figure.interactive, icon: "" },
                { tag: "warning", style: presets.warning, color: Orvane.Style.ds4.figure.warningContrast, icon: presets.warning.icon }
            ];
        }

        function test_presets(data) {
            const button = makeRow({ style: data.style }).button;
            compare(button.width, 51);
            compare(button.height, 30);
            compare(plate(button).radius, 15);
            compare(plate(button).color, Qt.color(data.color));
            compare(icon(button).source, data.icon);
            compare(icon(button).color, Qt.color(Orvane.Style.ds4.figure.inverted));
            compare(icon(button).width, 24);
            const centre = icon(button).mapToItem(button, 12, 12);
            fuzzyCompare(centre.x, 25.5, 0.5, "centred, on whole pixels");
            compare(centre.y, 15);
        }

        function test_every_preset_shows_its_picture_data() {
            return Object.keys(Orvane.Style.ds4.buttonMini).map(name => ({ tag: name, style: Orvane.Style.ds4.buttonMini[name] }));
        }

        function test_every_preset_shows_its_picture(data) {
            failOnWarning(/.*/);
            const button = makeRow({ style: data.style }).button;
            compare(icon(button).source, data.style.icon);
            tryVerify(() => icon(button).isReady, 1000, "the picture loads");
            compare(icon(button).width, 24);
            compare(plate(button).color, Qt.color(data.style.color));
        }

        function test_left_click_takes_the_focus() {
            const row = makeRow({});
            const clicked = window.signalSpy(row.button, "clicked");
            const rightClicked = window.signalSpy(row.button, "rightClicked");
            row.input.forceActiveFocus();
            mouseClick(row.button, 20, 15, Qt.RightButton);
            compare(rightClicked.count, 1);
            compare(clicked.count, 0);
            verify(row.input.activeFocus, "a right click leaves the focus");
            mouseClick(row.button, 20, 15);
            compare(clicked.count, 1);
            compare(rightClicked.count, 1);
            verify(row.button.activeFocus);
            compare(row.clicks, 0);
        }

        function test_opacity_by_pointer_data() {
            return [
                { tag: "left", button: Qt.LeftButton },
                { tag: "right", button: Qt.RightButton }
            ];
        }

        function test_opacity_by_pointer(data) {
            const button = makeRow({}).button;
            mouseMove(button, 20, 15);
            compare(plate(button).opacity, 0.6);
            mousePress(button, 20, 15, data.button);
            compare(plate(button).opacity, 0.3);
            mouseRelease(button, 20, 15, data.button);
            mouseMove(window, 700, 500);
            compare(plate(button).opacity, 1);
        }

        function test_inert_states_data() {
            return [
                { tag: "disabled", isEnabled: false, isLoading: false, color: Orvane.Style.ds4.figure.interactive, opacity: Orvane.Style.disabledOpacity },
                { tag: "loading", isEnabled: true, isLoading: true, color: Orvane.Style.ds4.figure.transparent, opacity: 1 }
            ];
        }

        function test_inert_states(data) {
            const row = makeRow({ isEnabled: data.isEnabled, isLoading: data.isLoading });
            const button = row.button;
            const clicked = window.signalSpy(button, "clicked");
            const rightClicked = window.signalSpy(button, "rightClicked");
            compare(plate(button).color, Qt.color(data.color));
            compare(icon(button).visible, !data.isLoading);
            const spinner = window.findNamed(button, "_spinner");
            compare(spinner !== null, data.isLoading);
            if (spinner)
                compare(spinner.width, 24);
            for (const mouseButton of [Qt.LeftButton, Qt.RightButton]) {
                mouseMove(button, 20, 15);
                mousePress(button, 20, 15, mouseButton);
                compare(plate(button).opacity, data.opacity);
                mouseRelease(button, 20, 15, mouseButton);
            }
            mouseMove(window, 700, 500);
            compare(clicked.count, 0);
            compare(rightClicked.count, 0);
            compare(row.clicks, 1, "only the right click goes on to the row");
            compare(button.Accessible.checkable, data.isEnabled);
            button.Accessible.pressAction();
            compare(clicked.count, 0, "nor does the accessibility press");
            button.isEnabled = true;
            button.isLoading = false;
            button.Accessible.pressAction();
            compare(clicked.count, 1);
            verify(!button.activeFocus);
        }
    }
}
