import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Windows as OrvaneWindows
import ZelvarTest

TestHost {
    id: window

    Component {
        id: barWindowComponent

        OrvaneWindows.Window {
            id: barWindow

            property alias bar: bar

            width: 400
            height: 300

            Orvane.StatusBar {
                id: bar

                title: "Zelvar"
                width: parent.width
                window: barWindow
            }
        }
    }

    TestCase {
        name: "StatusBar"
        when: windowShown

        // A shown window without a transient parent, so that it takes the keyboard focus itself.
        function shownWindow(properties) {
            const barWindow = createTemporaryObject(barWindowComponent, null, properties);
            barWindow.show();
            barWindow.requestActivate();
            tryCompare(barWindow, "active", true);
            return barWindow;
        }

        function enterFullScreen(barWindow) {
            const phases = window.signalSpy(barWindow, "enteringFullScreenChanged");
            barWindow.showFullScreen();
            tryCompare(phases, "count", 2);
        }

        function findTextStarting(item, prefix) {
            if (item.text !== undefined && String(item.text).startsWith(prefix))
                return item;
            for (let i = 0; i < item.children.length; ++i) {
                const found = findTextStarting(item.children[i], prefix);
                if (found)
                    return found;
            }
            return null;
        }

        function cleanup() {
            testHelper.setEnvironmentVariable("ZELVAR_TITLE_BAR_DOUBLE_CLICK", undefined);
        }

        function test_the_bar_hides_in_full_screen_data() {
            return [
                { tag: "normal window", fullScreen: false, entering: false, exiting: false, shown: true },
                { tag: "entering full screen", fullScreen: false, entering: true, exiting: false, shown: false },
                { tag: "in full screen", fullScreen: true, entering: false, exiting: false, shown: false },
                { tag: "leaving full screen", fullScreen: true, entering: false, exiting: true, shown: true },
                { tag: "entering and leaving at once", fullScreen: false, entering: true, exiting: true, shown: false }
            ];
        }

        function test_the_bar_hides_in_full_screen(data) {
            const barWindow = shownWindow();
            if (data.fullScreen)
                enterFullScreen(barWindow);
            barWindow.isEnteringFullScreen = data.entering;
            barWindow.isExitingFullScreen = data.exiting;

            compare(barWindow.bar.visible, data.shown);
            compare(barWindow.bar.height, 32);
        }

        function test_double_click_follows_the_system_setting_data() {
            return [
                { tag: "Maximize on a normal window maximizes it", setting: "Maximize", maximized: false, result: Window.Maximized },
                { tag: "Maximize on a maximized window restores it", setting: "Maximize", maximized: true, result: Window.Windowed },
                { tag: "Minimize minimizes a normal window", setting: "Minimize", maximized: false, result: Window.Minimized },
                { tag: "Minimize minimizes a maximized window", setting: "Minimize", maximized: true, result: Window.Minimized },
                { tag: "no setting maximizes, as Linux desktops do", setting: undefined, maximized: false, result: Window.Maximized },
                { tag: "None leaves the window as it is", setting: "None", maximized: false, result: Window.Windowed }
            ];
        }

        function test_double_click_follows_the_system_setting(data) {
            testHelper.setEnvironmentVariable("ZELVAR_TITLE_BAR_DOUBLE_CLICK", data.setting);
            const barWindow = shownWindow();
            if (data.maximized)
                barWindow.showMaximized();

            mouseDoubleClickSequence(barWindow.bar, barWindow.bar.width / 2, 16);

            compare(barWindow.visibility, data.result);
        }

        function test_double_click_on_a_full_screen_window_does_nothing() {
            const barWindow = shownWindow();
            enterFullScreen(barWindow);
            // Shown while leaving full screen.
            barWindow.isExitingFullScreen = true;

            mouseDoubleClickSequence(barWindow.bar, barWindow.bar.width / 2, 16);

            compare(barWindow.visibility, Window.FullScreen);
        }

        function test_the_title_stands_in_the_middle() {
            const barWindow = shownWindow();
            const title = window.findNamed(barWindow.bar, "status_bar_title_text");
            compare(title.text, "Zelvar");
            compare(title.mapToItem(barWindow.bar, title.width / 2, 0).x, 200);
            verify(!window.findNamed(barWindow.bar, "status_bar_app_icon").visible);
            compare(barWindow.bar.objectName, "status_bar_area");
            verify(title.Accessible.ignored, "the window of that name reads it already");
        }

        function test_frame_rate_counters() {
            const barWindow = shownWindow();
            const bar = barWindow.bar;
            const rate = findTextStarting(bar, "FPS: ");
            const minimum = findTextStarting(bar, "Minimum FPS: ");
            verify(!rate.parent.visible);

            bar.showFps = true;
            verify(rate.parent.visible);
            tryVerify(() => minimum.text !== "Minimum FPS: 200");
            verify(/^FPS: \d+$/.test(rate.text));
            verify(/^Minimum FPS: \d+$/.test(minimum.text));
            compare(rate.parent.x, window.findNamed(bar, "status_bar_title_text").parent.x
                    + window.findNamed(bar, "status_bar_title_text").parent.width + 16);

            // Hidden, the bar counts no frames: the minimum stays where it is.
            barWindow.isEnteringFullScreen = true;
            const lowest = minimum.text;
            bar.showFps = false;
            keyClick(Qt.Key_R, Qt.ShiftModifier);
            compare(minimum.text, lowest);
            bar.showFps = true;
            keyClick(Qt.Key_R, Qt.ShiftModifier);
            compare(minimum.text, "Minimum FPS: 200");
        }

        function test_windows_caption_buttons() {
            const barWindow = shownWindow();
            barWindow.bar.drawsCaptionButtons = true;
            const bar = barWindow.bar;
            const icon = window.findNamed(bar, "status_bar_app_icon");
            const title = window.findNamed(bar, "status_bar_title_text");
            const minimize = window.findNamed(bar, "status_bar_minimize_button_icon").parent;
            const maximize = window.findNamed(bar, "status_bar_maximize_button_icon").parent;
            const close = window.findNamed(bar, "status_bar_close_button_icon").parent;

            verify(icon.visible);
            compare(icon.mapToItem(bar, 0, 0).x, 16);
            tryVerify(() => title.mapToItem(bar, 0, 0).x === 16 + 16 + 16);
            compare(close.mapToItem(bar, 0, 0).x, 400 - 46);
            compare(maximize.label, "\uE922");
            barWindow.showMaximized();
            compare(maximize.label, "\uE923");
            barWindow.showNormal();
            compare(maximize.label, "\uE922");

            // A hidden button leaves no gap.
            const minimizeX = minimize.x;
            barWindow.isMinimizeButtonHidden = true;
            verify(!minimize.visible);
            tryCompare(maximize, "x", minimizeX + 46);
            compare(close.mapToItem(bar, 0, 0).x, 400 - 46);

            mouseClick(close);
            compare(barWindow.visible, false);
        }

        function test_windows_minimize_button() {
            const barWindow = shownWindow();
            barWindow.bar.drawsCaptionButtons = true;
            mouseClick(window.findNamed(barWindow.bar, "status_bar_minimize_button_icon").parent);
            compare(barWindow.visibility, Window.Minimized);
        }
    }
}
