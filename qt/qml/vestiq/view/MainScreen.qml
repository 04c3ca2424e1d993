// The player page: the top bar, the video, the bottom bar and the timeline, top to bottom. The
// bars, the timeline and the zoom overlay show while the user is active and fade out five seconds
// after the last input, unless a bar asks to stay. Hidden controls still take input.
import QtQuick
import QtQuick.Layouts
import Orvane.Windows as OrvaneWindows
import vestiq

Item {
    id: mainScreen

    required property PlayerController controller
    required property OrvaneWindows.Window wnd
    // Frames drawn since the video view had a picture. The second of them shows the video's first
    // frame (the first may have been under way before the picture came): what that frame does not
    // show waits for it.
    property int framesSinceVideo: 0
    readonly property bool videoShown: framesSinceVideo >= 2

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

    Connections {
        target: mainScreen.videoShown ? null : mainScreen.Window.window

        // A paused first frame draws nothing after it: the second frame is asked for.
        function onFrameSwapped() {
            if (!videoView.hasFrame)
                return;
            ++mainScreen.framesSinceVideo;
            mainScreen.Window.window.update();
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        clip: true

        TopControls {
            id: topControls

            Layout.fillWidth: true
            Layout.preferredHeight: 68
            z: 10
            opacity: mouseArea.visibleControls ? 1 : 0
            playerCtrl: mainScreen.controller
            wnd: mainScreen.wnd
            hasFrame: videoView.hasFrame
            shownFramePart: videoView.shownFramePart

            onInputEvent: mouseArea.showControls()
        }

        VideoView {
            id: videoView

            Layout.fillWidth: true
            Layout.fillHeight: true
            z: 1
            playerCtrl: mainScreen.controller
            showZoomOverlay: mouseArea.visibleControls

            onInputEvent: mouseArea.showControls()
        }

        BottomControls {
            id: bottomControls

            Layout.fillWidth: true
            Layout.preferredHeight: 60
            z: 10
            opacity: mouseArea.visibleControls ? 1 : 0
            playerCtrl: mainScreen.controller
            wnd: mainScreen.wnd

            onInputEvent: mouseArea.showControls()
        }

        Timeline {
            id: timeline

            Layout.fillWidth: true
            Layout.preferredHeight: 64
            z: 10
            opacity: mouseArea.visibleControls ? 1 : 0
            playerController: mainScreen.controller
            wnd: mainScreen.wnd
            videoShown: mainScreen.videoShown

            onInputEvent: mouseArea.showControls()
        }
    }

    Component.onCompleted: mouseArea.showControls()
}
