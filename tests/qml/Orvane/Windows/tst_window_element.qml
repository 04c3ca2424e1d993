import QtQuick
import QtTest
import Orvane.Windows as OrvaneWindows
import ZelvarTest

TestHost {
    id: window

    Component {
        id: nativeWindowComponent

        OrvaneWindows.Window {
            property int commas: 0

            width: 300
            height: 200

            Connections {
                target: keyEvents

                function onCommaKeyPressed() {
                    ++commas;
                }
            }
        }
    }

    TestCase {
        name: "WindowElement"
        when: windowShown

        function test_qml_sees_the_native_window() {
            const nativeWindow = createTemporaryObject(nativeWindowComponent, window);
            compare(nativeWindow.titleBarHeight, 32);
            compare(nativeWindow.trafficLightsMargin, Qt.size(-1, -1));
            compare(nativeWindow.isResizing, false);
            compare(OrvaneWindows.Window.MinimizeButton, 0);
            compare(OrvaneWindows.Window.UnknownButton, 3);
            nativeWindow.showNormalWindow();
            compare(nativeWindow.visibility, Window.Windowed);
            verify(nativeWindow.screen !== null);
        }

        function test_key_signals_reach_qml() {
            // Without a transient parent `active` means that the window itself has the focus.
            const nativeWindow = createTemporaryObject(nativeWindowComponent, null);
            nativeWindow.show();
            nativeWindow.requestActivate();
            tryCompare(nativeWindow, "active", true);

            keyClick(Qt.Key_Comma);
            compare(nativeWindow.commas, 1);
        }
    }
}
