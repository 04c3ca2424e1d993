// The player page's picture: the facade's video and sound, a click that plays or pauses, and the
// digital zoom of the library's overlay, whose matrix transforms the picture. The view lends its
// outputs to the facade for as long as it exists.
import QtQuick
import QtMultimedia
import Orvane as Orvane
import Orvane.Controls as OrvaneControls
import vestiq as Vesq

Item {
    id: videoView

    required property Vesq.PlayerController playerCtrl
    property bool showZoomOverlay: false
    // A frame of the video has arrived: there is a picture to save.
    readonly property bool hasFrame: videoOutput.sourceRect.width > 0 && videoOutput.sourceRect.height > 0
    // The part of the frame on screen, in the frame's pixels: all of it until the picture is
    // zoomed. A picture point p is drawn at scale·p + delta, so the view shows the points from
    // -delta/scale to (size - delta)/scale; the frame lies at contentRect within the view.
    readonly property rect shownFramePart: {
        const frame = videoOutput.sourceRect;
        const drawn = videoOutput.contentRect;
        if (!hasFrame || drawn.width <= 0 || drawn.height <= 0)
            return Qt.rect(0, 0, 0, 0);
        const scale = zoomOverlay.scale;
        const delta = zoomOverlay.deltaXY;
        const toFrameX = x => Math.min(Math.max((x - drawn.x) * frame.width / drawn.width, 0), frame.width);
        const toFrameY = y => Math.min(Math.max((y - drawn.y) * frame.height / drawn.height, 0), frame.height);
        const left = toFrameX(-delta.x / scale);
        const top = toFrameY(-delta.y / scale);
        return Qt.rect(frame.x + left, frame.y + top, toFrameX((width - delta.x) / scale) - left,
                       toFrameY((height - delta.y) / scale) - top);
    }

    signal inputEvent

    objectName: "videoPicture"
    // The picture is a stop of the keyboard between the bars: Enter on it plays or pauses, as a
    // click does (Space does so wherever no button has the focus).
    activeFocusOnTab: true

    Accessible.role: Accessible.Animation
    Accessible.name: qsTrId("video_picture_name")
    Accessible.focusable: true
    Keys.onPressed: event => {
        if ((event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter) || event.isAutoRepeat)
            return;
        event.accepted = true;
        videoView.playerCtrl.togglePlay();
        videoView.inputEvent();
    }

    Rectangle {
        id: videoContainer

        anchors.fill: parent
        // A ground only while the zoom's map copies this item. Otherwise the window's own clearing
        // shows that colour around the picture, and a ground under the whole picture cost
        // llvmpipe about a tenth of its work at each frame of playback.
        color: zoomOverlay.scale > 1 ? Orvane.Style.ds4.bg.low : "transparent"
        transform: Matrix4x4 {
            matrix: zoomOverlay.getMatrix()
        }

        // A new height (a resize, full screen) starts from the whole picture; a new width alone
        // keeps the zoom.
        onHeightChanged: zoomOverlay.resetZoom()

        VideoOutput {
            id: videoOutput

            anchors.fill: parent
            fillMode: VideoOutput.PreserveAspectFit
            visible: !trueColourVideo.active
        }

        // Inside the zoomed content, so the zoom's preview shows the true colours too.
        Vesq.TrueColourVideo {
            id: trueColourVideo

            // The lint of Qt 6.4 does not resolve this module's own C++ item.
            anchors.fill: parent // qmllint disable unqualified
            videoSink: videoOutput.videoSink
            // The facade may already be gone when the page goes.
            fileColours: videoView.playerCtrl?.fileColours
        }
    }

    AudioOutput {
        id: audioOutput
    }

    Orvane.MouseArea {
        id: clickableArea

        // Clicks that end a drag, zoom or reset the zoom stay with the overlay.
        onClicked: {
            videoView.playerCtrl.togglePlay();
            videoView.inputEvent();
        }
        onPositionChanged: videoView.inputEvent()

        OrvaneControls.ZoomOverlay {
            id: zoomOverlay

            hoverEnabled: false
            previewSource: videoContainer
            opacity: videoView.showZoomOverlay ? 1 : 0

            onInputEvent: videoView.inputEvent()

            Behavior on opacity {
                NumberAnimation { duration: 200 }
            }
        }
    }

    Orvane.FocusRing {
        isInside: true
        visible: videoView.activeFocus
    }

    // The facade lets go of an older view's outputs first, and gives back only this view's: a
    // newer view may have taken it meanwhile. Qt 6.4's video shader keeps the colour matrix of the
    // first picture it drew (BT.709 for HD, BT.601 for SD) for every later file of the window:
    // letting the window drop its cached shaders makes each file's view draw with its own.
    Component.onCompleted: {
        if (Window.window)
            Window.window.releaseResources();
        playerCtrl.setOutputs(videoOutput, audioOutput);
    }
    // The facade may already be gone when the window closes.
    Component.onDestruction: {
        if (playerCtrl && typeof playerCtrl.releaseOutputs === "function")
            playerCtrl.releaseOutputs(videoOutput, audioOutput);
    }
}
