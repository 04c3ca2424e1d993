import QtQuick
import QtTest
import Orvane.Windows as OrvaneWindows
import ZelvarTest

// Runs on two offscreen screens side by side (two-screens.json): 1024 × 768 and 800 × 600, so the
// desktop is 768 high.
TestHost {
    id: window

    Component {
        id: playerWindowComponent

        OrvaneWindows.WindowMediumPlayer {
            property alias focusTarget: focusTarget

            width: 900
            height: 713
            statusBarTitle: "Zelvar Media Player — 1.0"
            bodyComponent: Rectangle {
                color: "#1c1c1c"
                objectName: "body"
            }

            Item {
                id: focusTarget

                objectName: "focusTarget"
            }
        }
    }

    Component {
        id: mediumWindowComponent

        OrvaneWindows.WindowMedium {}
    }

    Component {
        id: largeWindowComponent

        OrvaneWindows.WindowLarge {}
    }

    Component {
        id: monitorWindowComponent

        OrvaneWindows.MonitorIndexWindow {}
    }

    TestCase {
        name: "WindowDocuments"
        when: windowShown

        function shownPlayerWindow(properties) {
            const playerWindow = createTemporaryObject(playerWindowComponent, null, properties);
            playerWindow.show();
            tryVerify(() => playerWindow.contentItem.children.length > 0 && body(playerWindow) !== null);
            return playerWindow;
        }

        function body(documentWindow) {
            const children = documentWindow.contentItem.children;
            for (let i = 0; i < children.length; ++i) {
                if (children[i].item !== undefined)
                    return children[i].item;
            }
            return null;
        }

        function test_the_body_lies_below_the_title_bar() {
            const playerWindow = shownPlayerWindow();
            const bar = playerWindow.statusBarComponent;
            compare(bar.window, playerWindow);
            compare(bar.width, 900);
            compare(bar.height, 32);
            compare(body(playerWindow).mapToItem(null, 0, 0).y, 32);
            tryCompare(body(playerWindow), "height", 713 - 32);
            compare(body(playerWindow).width, 900);
        }

        function test_in_full_screen_the_body_covers_the_window() {
            const playerWindow = shownPlayerWindow();
            const phases = window.signalSpy(playerWindow, "enteringFullScreenChanged");
            playerWindow.showFullScreen();
            tryCompare(phases, "count", 2);
            compare(body(playerWindow).mapToItem(null, 0, 0).y, 0);
            compare(body(playerWindow).height, playerWindow.height);

            // While leaving full screen the bar is back, and the body below it.
            playerWindow.isExitingFullScreen = true;
            compare(body(playerWindow).mapToItem(null, 0, 0).y, 32);
        }

        function test_the_title_bar_gives_the_window_its_title() {
            const playerWindow = shownPlayerWindow();
            compare(playerWindow.title, "Zelvar Media Player — 1.0");
            compare(playerWindow.statusBarComponent.title, "Zelvar Media Player — 1.0");
            playerWindow.statusBarTitle = "Other";
            compare(playerWindow.title, "Other");
            compare(playerWindow.color, Qt.color("#000000"));
            compare(playerWindow.trafficLightsMargin, Qt.size(16, 0));
            compare(playerWindow.contentItem.objectName, "orvane_window_area");
            compare(playerWindow.contentItem.Accessible.role, Accessible.Window);
            verify(!playerWindow.isDragging);
        }

        // A document may give the window its body's colour, which the window clears itself to;
        // the title bar keeps its black ground.
        function test_the_title_bar_keeps_its_ground_on_a_window_of_another_colour() {
            const playerWindow = shownPlayerWindow({ "color": "#1c1c1c" });
            waitForRendering(playerWindow.contentItem);
            const shot = grabImage(playerWindow.contentItem);
            compare([shot.red(300, 16), shot.green(300, 16), shot.blue(300, 16)], [0, 0, 0]);
            compare([shot.red(300, 300), shot.green(300, 300), shot.blue(300, 300)], [0x1c, 0x1c, 0x1c]);
        }

        function test_restoring_the_focus() {
            const playerWindow = shownPlayerWindow();
            playerWindow.requestActivate();
            tryCompare(playerWindow, "active", true);
            const focused = playerWindow.activeFocusItem;

            testHelper.expectLogMatching("^No Item to restore focus null$");
            playerWindow.restoreFocusItem();
            compare(playerWindow.activeFocusItem, focused);

            playerWindow.focusItem = playerWindow.focusTarget;
            testHelper.expectLogMatching("^Restoring focusItem QQuickItem.*focusTarget");
            testHelper.expectLogMatching("^activeFocusItem QQuickItem.*focusTarget");
            playerWindow.restoreFocusItem();
            compare(playerWindow.activeFocusItem, playerWindow.focusTarget);
        }

        function test_sizes_data() {
            return [
                { tag: "player", component: playerWindowComponent, minimumWidth: 875, maximumWidth: 16777215, minimumHeight: 680 },
                { tag: "medium, of fixed width", component: mediumWindowComponent, minimumWidth: 840, maximumWidth: 840, minimumHeight: 560 },
                { tag: "large, on a desktop exactly 768 high", component: largeWindowComponent, minimumWidth: 1352, maximumWidth: 16777215, minimumHeight: 712 }
            ];
        }

        function test_sizes(data) {
            const documentWindow = createTemporaryObject(data.component, null);
            compare(documentWindow.minimumWidth, data.minimumWidth);
            compare(documentWindow.maximumWidth, data.maximumWidth);
            compare(documentWindow.minimumHeight, data.minimumHeight);
        }

        function test_the_monitor_window_numbers_its_screen() {
            const monitorWindow = createTemporaryObject(monitorWindowComponent, null, { "monitorIndex": 2 });
            verify(monitorWindow.visible);
            const label = findChild(monitorWindow.contentItem, "indexLabel");
            compare(label.text, "3");
            compare(label.font.family, "Roboto");
            compare(monitorWindow.x, 72);
            compare(monitorWindow.y, 768 - 200 - 52);
            compare(monitorWindow.width, 200);
            compare(monitorWindow.maximumHeight, 200);
            verify(monitorWindow.flags & Qt.WindowTransparentForInput);

            // The label's line is 120 times as high as the font, yet the number shows in the middle.
            waitForRendering(monitorWindow.contentItem);
            const shot = grabImage(monitorWindow.contentItem);
            let whiteInTheMiddle = 0;
            for (let x = 50; x < 150; x += 2) {
                for (let y = 50; y < 150; y += 2) {
                    if (shot.red(x, y) > 200)
                        ++whiteInTheMiddle;
                }
            }
            verify(whiteInTheMiddle > 100, whiteInTheMiddle);
            compare(shot.pixel(1, 100), Qt.rgba(1, 1, 1, 1));

            monitorWindow.screen = Qt.application.screens[1];
            verify(!monitorWindow.visible);
        }
    }
}
