// The pan-tilt-zoom pad: eight direction buttons around a home button, and zoom and focus pairs
// at the right edge, driving a camera through the host's `store`. A movement runs while its
// button is held and speeds up by one step 2 s into the hold and every second after; the end of
// the press stops every movement, however the press ends. The home button's right press opens a
// sheet that saves the present position as the home preset through the host's `ptzSidebar`
// (or the pad's own store where the host has none).
import QtQuick
import Orvane as Orvane
import Orvane.Controls as OrvaneControls

Item {
    id: ptzExtended

    property var store
    property bool canPantilt: store ? store.canPantilt : false
    property bool canFocus: store ? store.canFocus : false
    // The store has no zoom flag of its own: zoom goes with focus.
    property bool canZoom: store ? store.canFocus : false
    property bool haveHome: store ? store.haveHomePosition : false

    height: grid.height

    // The camera that was moving stops; its replacement gets nothing of the press.
    onStoreChanged: dcpTimer.stopAll()
    Component.onDestruction: dcpTimer.stopAll()

    Timer {
        id: dcpTimer

        // The camera that a press moves, until its stop: the store at the press.
        property var movingStore: null
        property point pantiltSpeed: Qt.point(0, 0)
        property int focusSpeed: 0
        property int zoomSpeed: 0
        readonly property int speedUpTimeout: 2000
        readonly property int speedStepTimeout: 1000

        function speedUp(speed) {
            if (speed > 0)
                return speed + 1;
            return speed < 0 ? speed - 1 : 0;
        }

        function pantilt(speed) {
            pantiltSpeed = speed;
            movingStore.pantilt(speed.x, speed.y);
        }

        function sendFocus(speed) {
            focusSpeed = speed;
            movingStore.focus(speed);
        }

        function sendZoom(speed) {
            zoomSpeed = speed;
            movingStore.zoom(speed);
        }

        // The first movement of a press: sent at once, sped up while held.
        function begin(send) {
            movingStore = ptzExtended.store;
            send();
            start();
        }

        // Once per press: the camera that moved gets the stop, the pad is idle again.
        function stopAll() {
            const camera = movingStore;
            movingStore = null;
            camera?.stop();
            stop();
            pantiltSpeed = Qt.point(0, 0);
            zoomSpeed = 0;
            focusSpeed = 0;
            interval = speedUpTimeout;
        }

        interval: speedUpTimeout
        repeat: true
        // The lint of Qt 6.4 knows no Timer (QtQml) and so no handler of it.
        onTriggered: { // qmllint disable unqualified
            // A camera object that its host destroyed mid-press takes no more commands.
            if (!movingStore) {
                stopAll();
                return;
            }
            pantilt(Qt.point(speedUp(pantiltSpeed.x), speedUp(pantiltSpeed.y)));
            sendFocus(speedUp(focusSpeed));
            sendZoom(speedUp(zoomSpeed));
            interval = speedStepTimeout;
            restart();
        }
    }

    // A button that moves the camera while it is held. The end of the press stops the camera
    // however it ends: released, cancelled, the button disabled or hidden, the window left, the
    // button or the pad destroyed.
    // The lint of Qt 6.4 takes this document's ids in a component for unqualified names.
    // qmllint disable unqualified
    component MoveButton: OrvaneControls.ButtonContainedRectMedium {
        id: moveButton

        property var start: function () {}

        onPressed: dcpTimer.begin(start)
        onIsPressedChanged: {
            if (!isPressed)
                dcpTimer.stopAll();
        }
        onIsEnabledChanged: {
            if (!isEnabled)
                dcpTimer.stopAll();
        }
        onVisibleChanged: {
            if (!visible)
                dcpTimer.stopAll();
        }
        Component.onDestruction: {
            if (isPressed)
                dcpTimer.stopAll();
        }

        Connections {
            target: moveButton.Window.window

            function onActiveChanged() {
                if (!moveButton.Window.window.active)
                    dcpTimer.stopAll();
            }
        }
    }
    // qmllint enable unqualified

    Grid {
        id: grid

        readonly property var icons: [Orvane.Style.icons.ChevronUpLeft.M, Orvane.Style.icons.ChevronUp.M, Orvane.Style.icons.ChevronUpRight.M,
                                      Orvane.Style.icons.ChevronLeft.M, Orvane.Style.icons.Object.M, Orvane.Style.icons.ChevronRight.M,
                                      Orvane.Style.icons.ChevronDownLeft.M, Orvane.Style.icons.ChevronDown.M, Orvane.Style.icons.ChevronDownRight.M]
        property var presetSheet: null

        columns: 3
        spacing: 4

        Repeater {
            model: 9

            Loader {
                id: place

                required property int index
                // Horizontal place -1, 0, +1 from the left; vertical place +1, 0, -1 from the top.
                readonly property int row: index % 3 - 1
                readonly property int col: 1 - Math.floor(index / 3)

                sourceComponent: row === 0 && col === 0 ? homeButton : directionButton

                // The lint of Qt 6.4 takes this document's ids in a component for unqualified.
                // qmllint disable unqualified
                Component {
                    id: directionButton

                    MoveButton {
                        icon: grid.icons[place.index]
                        isEnabled: ptzExtended.canPantilt
                        start: () => dcpTimer.pantilt(Qt.point(place.row, place.col))
                    }
                }
                // qmllint enable unqualified

                // The lint of Qt 6.4 takes this document's ids in a component for unqualified.
                // qmllint disable unqualified
                Component {
                    id: homeButton

                    OrvaneControls.ButtonContainedRectMedium {
                        icon: grid.icons[place.index]
                        isEnabled: ptzExtended.haveHome
                        acceptedMouseButtons: Qt.LeftButton | Qt.RightButton
                        onPressed: event => {
                            if (event.button === Qt.LeftButton) {
                                ptzExtended.store.goHome();
                            } else if (grid.presetSheet) {
                                grid.presetSheet.x = place.x + width;
                                grid.presetSheet.y = place.y - height;
                                grid.presetSheet.open();
                            }
                        }
                    }
                }
                // qmllint enable unqualified
            }
        }

        // The sheet is made once and kept; without it the home button's right press opens nothing.
        Component.onCompleted: {
            const component = Qt.createComponent("qrc:/qt/qml/Orvane/Modals/SheetAction.qml");
            if (component.status !== Component.Ready) {
                console.log(component.errorString());
                return;
            }
            presetSheet = component.createObject(grid, {
                width: 300,
                title: qsTrId("preset_management"),
                options: [{ text: qsTrId("save_preset_position") }]
            });
            presetSheet.optionSelected.connect(() => {
                const sidebarStore = typeof ptzSidebar !== "undefined" ? ptzSidebar?.store : undefined;
                (sidebarStore ?? ptzExtended.store)?.saveHome();
            });
        }
    }

    Row {
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 4

        MoveButton {
            icon: Orvane.Style.icons.ZoomOut.M
            isEnabled: ptzExtended.canZoom
            start: () => dcpTimer.sendZoom(-1)
        }

        MoveButton {
            icon: Orvane.Style.icons.Zoom.M
            isEnabled: ptzExtended.canZoom
            start: () => dcpTimer.sendZoom(1)
        }
    }

    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        spacing: 4

        MoveButton {
            icon: Orvane.Style.icons.Focus.M
            isEnabled: ptzExtended.canFocus
            start: () => dcpTimer.sendFocus(-1)
        }

        MoveButton {
            icon: Orvane.Style.icons.FocusFilled.M
            isEnabled: ptzExtended.canFocus
            start: () => dcpTimer.sendFocus(1)
        }
    }
}
