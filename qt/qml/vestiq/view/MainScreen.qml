// The player page: the top bar, the video, the bottom bar and the timeline, top to bottom. The
// bars, the timeline and the zoom overlay show while the user is active and fade out five seconds
// after the last input, unless a bar asks to stay. Hidden controls still take input. Ctrl+O opens
// another file, in the dialog of the welcome screen's button.
import QtQuick
import QtQuick.Layouts
import Orvane.Windows as OrvaneWindows
import vestiq as Vesq

Item {
    id: mainScreen

    required property Vesq.PlayerController playerCtrl
    required property OrvaneWindows.Window wnd

    MouseArea {
        id: mouseArea

        property Timer inactiveTimer: Timer {
            interval: 5000
            repeat: bottomControls.shouldBeVisible || topControls.shouldBeVisible

            // A bar that stops asking leaves the controls for another full interval.
            // The lint of Qt 6.4 knows no Timer (QtQml) and so no handler of it.
            onRepeatChanged: mouseArea.inactiveTimer.restart() // qmllint disable unqualified
        }
        readonly property bool visibleControls: inactiveTimer.running

        function showControls() {
            inactiveTimer.restart();
        }

        anchors.fill: parent
        hoverEnabled: true
        propagateComposedEvents: true

        onPositionChanged: showControls()
    }

    // A keyboard user moving the focus is active too: the bars come back with the focus ring.
    Connections {
        target: mainScreen.Window.window

        function onActiveFocusItemChanged() {
            mouseArea.showControls();
        }
    }

    Vesq.FirstFrameWait {
        id: firstFrame

        wnd: mainScreen.wnd
        hasFrame: videoView.hasFrame
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        clip: true

        Vesq.TopControls {
            id: topControls

            Layout.fillWidth: true
            Layout.preferredHeight: 68
            z: 10
            opacity: mouseArea.visibleControls ? 1 : 0
            playerCtrl: mainScreen.playerCtrl
            wnd: mainScreen.wnd
            hasFrame: videoView.hasFrame
            shownFramePart: videoView.shownFramePart

            onInputEvent: mouseArea.showControls()
        }

        Vesq.VideoView {
            id: videoView

            Layout.fillWidth: true
            Layout.fillHeight: true
            z: 1
            playerCtrl: mainScreen.playerCtrl
            showZoomOverlay: mouseArea.visibleControls

            onInputEvent: mouseArea.showControls()
        }

        Vesq.BottomControls {
            id: bottomControls

            Layout.fillWidth: true
            Layout.preferredHeight: 60
            z: 10
            opacity: mouseArea.visibleControls ? 1 : 0
            playerCtrl: mainScreen.playerCtrl
            wnd: mainScreen.wnd

            onInputEvent: mouseArea.showControls()
        }

        Vesq.Timeline {
            id: timeline

            Layout.fillWidth: true
            Layout.preferredHeight: 64
            z: 10
            opacity: mouseArea.visibleControls ? 1 : 0
            playerCtrl: mainScreen.playerCtrl
            wnd: mainScreen.wnd
            videoShown: firstFrame.shown

            onInputEvent: mouseArea.showControls()
        }
    }

    Vesq.OpenVideoDialog {
        id: openDialog

        playerCtrl: mainScreen.playerCtrl
        wnd: mainScreen.wnd
    }

    Shortcut {
        // The lint of Qt 6.4 cannot resolve the StandardKey enumeration.
        sequences: [StandardKey.Open] // qmllint disable unqualified

        onActivated: openDialog.open()
    }

    Component.onCompleted: mouseArea.showControls()
}
