// The application's one window. It owns the player facade, hands the facade and itself to the
// screen it shows, opens the file given on the command line or dropped onto it, and shows the
// screen that the facade names.
import QtQuick
import Orvane as Orvane
import Orvane.Windows as OrvaneWindows
import vestiq as Vesq

OrvaneWindows.WindowMediumPlayer {
    id: window

    // What the start-up code hands the window: the file given on the command line (an empty URL
    // without one) and the version that the title shows.
    required property url initialFile
    required property string applicationVersion
    readonly property Vesq.PlayerController playerCtrl: Vesq.PlayerController {}

    // Leaving full screen asks for the normal window, also after a maximised one.
    function toggleFullscreen() {
        if (window.visibility === Window.FullScreen)
            window.showNormal();
        else
            window.showFullScreen();
    }

    // The first local file among the dropped items (URLs, or lines of text). A web address is
    // neither fetched nor played, so no file ever plays under another file's verdict.
    function firstLocalFile(drop) {
        const items = drop.hasUrls ? drop.urls : drop.text.split(/\r?\n/);
        return items.map(item => String(item).trim()).find(item => /^file:/i.test(item)) ?? "";
    }

    iconSource: "qrc:/qt/qml/vestiq/icons/desktop.ico"
    // Neither size is larger than the screen's free area: a window larger than its screen, even
    // in full screen, leaves its right end or its bottom bar and timeline beyond the screen's edge
    // (a high scale on a small screen).
    width: Math.min(1024, Screen.width, Screen.desktopAvailableWidth)
    height: window.minimumHeight
    minimumWidth: Math.min(840, Screen.width, Screen.desktopAvailableWidth)
    minimumHeight: Math.min(712, Screen.height, Screen.desktopAvailableHeight)
    statusBarTitle: qsTrId("zelvar_media_player") + " — " + window.applicationVersion

    // The body's colour, which the window draws as it clears itself: the body draws nothing of its
    // own under the picture.
    color: Orvane.Style.ds4.bg.low
    bodyComponent: Item {
        Loader {
            id: mainLoader

            // Bound to the facade; tests write it to walk the screens.
            property int screen: window.playerCtrl.screen
            // The keyboard, not a click, put the focus on the stop that last had it.
            property bool keyboardFocus: false

            // Tests find the screen by this name.
            objectName: "mainLoader"
            anchors.fill: parent
            // Qt 6.4's Loader completes its states first, whose screen it loads at once, then loads
            // that screen again without letting the first one go: the first screen stayed under
            // every later one, with its Tab stops. The loader takes its first screen once complete.
            active: false

            // The lint of Qt 6.4 takes this document's ids in a component for unqualified names.
            // qmllint disable unqualified
            Component {
                id: fileNotSupportedComponent

                Vesq.FileNotSupportedScreen {
                    playerCtrl: window.playerCtrl
                    wnd: window
                }
            }
            // qmllint enable unqualified

            Component {
                id: loadingComponent

                Vesq.LoadingScreen {}
            }

            // The lint of Qt 6.4 takes this document's ids in a component for unqualified names.
            // qmllint disable unqualified
            Component {
                id: mainScreenComponent

                Vesq.MainScreen {
                    id: mainScreen

                    playerCtrl: window.playerCtrl
                    wnd: window
                }
            }
            // qmllint enable unqualified

            // The lint of Qt 6.4 takes this document's ids in a component for unqualified names.
            // qmllint disable unqualified
            Component {
                id: welcomeScreenComponent

                Vesq.WelcomeScreen {
                    playerCtrl: window.playerCtrl
                    wnd: window
                }
            }
            // qmllint enable unqualified

            // One state for each screen of the facade. A window given a file shows nothing until it
            // has opened it.
            states: [
                State {
                    name: "fileNotSupported"
                    when: mainLoader.screen === Vesq.shownScreen.FileNotSupported

                    PropertyChanges {
                        target: mainLoader
                        sourceComponent: fileNotSupportedComponent
                    }
                },
                State {
                    name: "loadingScreen"
                    when: mainLoader.screen === Vesq.shownScreen.Loading

                    PropertyChanges {
                        target: mainLoader
                        sourceComponent: loadingComponent
                    }
                },
                State {
                    name: "player"
                    when: mainLoader.screen === Vesq.shownScreen.Player

                    PropertyChanges {
                        target: mainLoader
                        sourceComponent: mainScreenComponent
                    }
                },
                State {
                    name: "welcomeScreen"
                    when: mainLoader.screen === Vesq.shownScreen.Welcome && window.initialFile.toString() === ""

                    PropertyChanges {
                        target: mainLoader
                        sourceComponent: welcomeScreenComponent
                    }
                }
            ]

            // A screen that replaces one the keyboard was in (a file opened with the keyboard
            // alone) takes the focus at its first stop: the focus went with the screen that had it,
            // and the next keys went to the window's shortcuts.
            onLoaded: {
                if (!keyboardFocus || window.activeFocusItem?.activeFocusOnTab)
                    return;
                const first = item.nextItemInFocusChain(true);
                for (let it = first; it; it = it.parent) {
                    if (it === item) {
                        first.forceActiveFocus(Qt.TabFocusReason);
                        return;
                    }
                }
            }

            Component.onCompleted: active = true

            Connections {
                target: window

                function onActiveFocusItemChanged() {
                    const stop = window.activeFocusItem;
                    if (stop?.activeFocusOnTab)
                        mainLoader.keyboardFocus = stop.hasPointerFocus !== true;
                }
            }
        }
    }

    // Over the whole window, title bar included; it takes drops only, no clicks or hover.
    DropArea {
        anchors.fill: parent

        onDropped: drop => {
            const file = window.firstLocalFile(drop);
            if (file !== "")
                window.playerCtrl.changeSource(file);
        }
    }

    Component.onCompleted: {
        if (window.initialFile.toString() !== "")
            window.playerCtrl.changeSource(window.initialFile);
        window.showNormalWindow();
    }
}
