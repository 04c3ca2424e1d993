// The player page's timeline strip. The view item draws the ruler and the activity bars for the
// window of wall-clock time that this document chooses; the document keeps that window: a zoom
// keeps the time under the pointer in place, a drag pans, and the window follows the playhead
// page by page. Clicks seek, the wheel and pinches zoom, and hovering a bar shows a preview.
//
// Times are wall-clock milliseconds since 1970 UTC, held as doubles; the resolution is
// milliseconds per pixel. The visible start may reach 5 % of the view before the recording's
// start, and the visible end 5 % of the view after its end.
import QtQuick
import Orvane as Orvane
import Orvane.Timeline as OrvaneTimeline
import Orvane.Windows as OrvaneWindows
import vestiq as Vesq

Item {
    id: root

    required property Vesq.PlayerController playerCtrl
    required property OrvaneWindows.Window wnd
    property var timelineController: playerCtrl.timelineController
    property size timelineRange: timelineController.range
    // A zero width must not divide by zero.
    property double resolution: 86400000 / timelineController.zoom / Math.max(width, 1.0)
    property double possibleEdgeShiftLeft: width * resolution * 0.05
    property double possibleEdgeShiftRight: width * resolution - possibleEdgeShiftLeft
    // The visible start asked for; the one shown is kept within the recording's bounds.
    property double _timestamp: 0
    property double timestamp: clamp(_timestamp, timelineRange.width - possibleEdgeShiftLeft,
                                     timelineRange.height - possibleEdgeShiftRight)
    property double visibleEndOfTimeline: timestamp + width * resolution
    // The visible start in pixels: the phase of the zones' hatch.
    property double contentX: timestamp / resolution
    // Only a return to the playhead scrolls smoothly; drags and zooms move the view at once.
    property bool enableTimelineAnimation: false
    // The playhead's picture (mipmapped, antialiased) costs llvmpipe a long first drawing: it is
    // first drawn once the video's first frame is on screen, which the player page says.
    property bool videoShown: true
    // The user is moving the view: the playhead must not pull it back meanwhile.
    readonly property bool userHoldsView: dragHandler.dragActive || dragHandler.pinchArea.pinch.active

    // What assistive technology reads of the slider the timeline is: the playhead within the
    // recording, in milliseconds since the epoch; its text is the wall-clock time under it.
    readonly property double value: timelineController.timestamp
    readonly property double minimumValue: timelineRange.width
    readonly property double maximumValue: timelineRange.height

    // The user touched the strip: a pointer move over it, or a left or middle click.
    signal inputEvent()

    // When the bounds cross, the upper one wins.
    function clamp(n, min, max) {
        return Math.min(Math.max(n, min), max);
    }

    function setTimestamp(ts) {
        if (ts <= 0 || ts === _timestamp)
            return;
        _timestamp = ts;
    }

    // The time under x stays under x.
    function makeZoom(x, zoomIn) {
        const timeUnderPointer = timestamp + x * resolution;
        if (playerCtrl.playing)
            boundsTimer.restart();
        const changed = zoomIn ? timelineController.increaseZoom() : timelineController.decreaseZoom();
        if (changed)
            setTimestamp(timeUnderPointer - x * resolution);
    }

    function toggleMaxZoom(x) {
        const timeUnderPointer = timestamp + x * resolution;
        timelineController.toggleMaxZoom();
        setTimestamp(timeUnderPointer - x * resolution);
    }

    // A playhead closer than 5 % of the view to either edge, or out of view, is brought back to
    // 5 % from the left edge.
    function returnToBounds() {
        const shift = width * 0.05 * resolution;
        const playhead = timelineController.timestamp;
        if (timestamp > playhead - shift || visibleEndOfTimeline < playhead + shift) {
            // Faded out, the view jumps: a scroll that nobody can see would still draw the window.
            enableTimelineAnimation = opacity > 0;
            setTimestamp(playhead - shift);
            // Nothing to scroll (a target before 1970, the one already asked for, or one the
            // bounds keep the view from): the next drag or zoom must not animate.
            if (!timelineAnimation.running)
                enableTimelineAnimation = false;
        }
        boundsTimer.stop();
    }

    // pos is in the view's coordinates. Inside the band of the bars a bar asks for a preview of
    // the time under the pointer; outside it the preview is emptied. Requests are made at every
    // move and never waited for: the thumbnail worker serves only the newest, and the card shows
    // whichever frame arrives last, with that frame's own time.
    function showPreview(pos) {
        const inside = pos.y >= 6 && pos.y <= 30;
        if (inside) {
            const bar = view.childAt(pos.x, pos.y);
            preview.x = clamp(pos.x - preview.width / 2, 0, width - preview.width);
            if (bar && bar.color !== undefined) {
                preview.activityColor = bar.color.toString();
                timelineController.requestPreview(pos.x * resolution + timestamp);
            }
        } else {
            hidePreview();
        }
        preview.onActivity = inside;
    }

    // The pointer left the bars, or the timeline without a move outside them first.
    function hidePreview() {
        const thumbnails = timelineController.thumbnailController;
        if (thumbnails)
            thumbnails.resetSource();
        preview.onActivity = false;
    }

    objectName: "timeline"
    // A stop of the keyboard after the bottom bar; Left and Right move the playhead as they do
    // anywhere on the page.
    activeFocusOnTab: true

    Accessible.role: Accessible.Slider
    Accessible.name: qsTrId("timeline_name")
    Accessible.description: timelineController.timeStringByUtcTime(timelineController.timestamp)
    Accessible.focusable: true

    Behavior on opacity {
        NumberAnimation { duration: 200 }
    }

    Behavior on timestamp {
        enabled: root.enableTimelineAnimation

        SmoothedAnimation {
            id: timelineAnimation

            readonly property int minAnimationDuration: 50
            readonly property int maxAnimationDuration: 200

            velocity: 200
            // Faster playback scrolls faster: 200 ms up to speed 2, 50 ms from speed 8 on.
            duration: root.clamp(400 / root.playerCtrl.playbackSpeed, minAnimationDuration,
                                 maxAnimationDuration)

            onRunningChanged: {
                if (!running)
                    root.enableTimelineAnimation = false;
            }
        }
    }

    // The playhead moves the view unless the user holds it: during a drag, or for a while
    // after a zoom or a drag during playback.
    Connections {
        target: root.timelineController

        function onTimestampChanged() {
            if (!root.userHoldsView && !boundsTimer.running)
                root.returnToBounds();
        }
    }

    Timer {
        id: boundsTimer

        interval: 3000

        // A drag or pinch still under way holds the view; its end starts the timer again.
        // The lint of Qt 6.4 knows no Timer (QtQml) and so no handler of it.
        onTriggered: { // qmllint disable unqualified
            if (root.playerCtrl.playing && !root.userHoldsView)
                root.returnToBounds();
        }
    }

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 8
        color: Orvane.Style.ds4.bg.low
    }

    // Rises above the strip's top edge, over whatever the page places above it.
    OrvaneTimeline.TimelinePreview {
        id: preview

        readonly property var thumbnails: root.timelineController.thumbnailController

        anchors.bottom: view.top
        anchors.bottomMargin: 4
        imageSize: thumbnails ? thumbnails.previewSize : Qt.size(0, 0)
        imgSource: thumbnails ? thumbnails.preview : ""
        previewTime: thumbnails ? root.timelineController.timeStringByMediaTS(thumbnails.previewMediaTs) : ""
        visible: !dragHandler.dragActive && dragHandler.mouseArea.containsMouse && onActivity
                 && imgSource !== ""
    }

    Vesq.TimelineView {
        id: view

        x: 0
        y: 8
        width: root.width
        height: 56
        clip: true
        range: Qt.size(root.timestamp, root.visibleEndOfTimeline)
        resolution: root.resolution
        timelineController: root.timelineController
        zoom: root.timelineController.zoom

        // Moved to the document: the view clips its children, and its direct children must
        // be only the ruler and the bars, which the preview looks up under the pointer.
        OrvaneTimeline.TimelineCursor {
            id: cursor

            // While the strip is faded out the cursor holds still: a move that nobody can see
            // would still draw the window. Shown again, it jumps to the playhead, then glides.
            readonly property bool shown: root.opacity > 0
            property bool glides: true
            property bool animationEnabled: root.timelineController.animateCursor && !root.wnd.isResizing
                                            && !dragHandler.dragActive && glides
            property int animationDuration: 150
            property double playhead: 0
            // Centred on the playhead.
            readonly property double targetX: (playhead - root.timestamp) / root.resolution - width / 2 + view.x
            // The cursor stands on whole pixels of the screen: a glide then redraws the window only
            // when the cursor visibly moves, where a glide of a fraction of a pixel per frame redrew
            // it at every frame of the display.
            readonly property double targetPixel: Math.round(targetX * Screen.devicePixelRatio) / Screen.devicePixelRatio
            // Where the glide has come to.
            property double glideX: targetPixel

            parent: view.parent
            x: Math.round(glideX * Screen.devicePixelRatio) / Screen.devicePixelRatio
            y: 0
            z: 1
            visible: root.videoShown

            // The jump to the playhead is made before the glide is allowed again.
            onShownChanged: {
                glides = false;
                if (shown)
                    glideAgain.restart();
            }

            // One turn of the event loop later; the cursor's own, so that nothing runs for a
            // cursor that has gone meanwhile (a later call wrote to the global object then).
            Timer {
                id: glideAgain

                interval: 0
                // The lint of Qt 6.4 knows no Timer (QtQml) and so no handler of it.
                onTriggered: cursor.glides = cursor.shown // qmllint disable unqualified
            }

            Binding on playhead {
                value: root.timelineController.timestamp
                when: cursor.shown
                // The lint of Qt 6.4 knows no Binding (QtQml) and so none of its values.
                restoreMode: Binding.RestoreNone // qmllint disable unqualified
            }

            // The cursor glides during playback, jumps after a seek or a zoom, and moves with
            // the view while it scrolls. A step of one pixel is taken at once: on whole pixels its
            // glide would only be that step half-way through, and while any animation runs, Qt
            // draws the window at every frame of the display, moved or not (a long export's
            // playhead steps a pixel every second or so: 40 to 100 frames a second were drawn for
            // its 25 with the bars shown).
            Behavior on glideX {
                id: cursorBehavior

                // Whether the step to the target now written is longer than a pixel; set as the
                // target comes, before the Behavior looks at `enabled`.
                property bool longStep: false

                enabled: cursor.animationEnabled && !timelineAnimation.running && longStep

                onTargetValueChanged: longStep = Math.abs(targetValue - cursor.glideX) * Screen.devicePixelRatio > 1

                // A glide under way ends at its target at once. Qt 6.4 ignores complete() on an
                // animation that a Behavior runs; binding the glide anew writes the target past
                // the disabled Behavior, which stops the animation.
                onEnabledChanged: {
                    if (!enabled && cursorMoveAnimation.running)
                        cursor.glideX = Qt.binding(() => cursor.targetPixel);
                }

                NumberAnimation {
                    id: cursorMoveAnimation

                    duration: cursor.animationDuration
                }
            }
        }
    }

    // The parts of the view outside the recording, over the band of the bars.
    OrvaneTimeline.TimelineLoadingZone {
        id: outRangeLeft

        property double _xStart: 0
        // Within the view: a hostile file's range can put its edge billions of pixels away, and
        // the hatch is drawn as wide as the zone.
        property double _xEnd: Math.min((root.timelineRange.width - root.timestamp) / root.resolution, root.width)

        x: _xStart
        y: 12
        width: _xEnd - _xStart
        height: 24
        visible: _xStart < _xEnd
        animate: false
        contentX: root.contentX
    }

    OrvaneTimeline.TimelineLoadingZone {
        id: outRangeRight

        property double _xStart: Math.max(root.width - (root.visibleEndOfTimeline - root.timelineRange.height) / root.resolution, 0)
        property double _xEnd: root.width

        x: _xStart
        y: 12
        width: _xEnd - _xStart
        height: 24
        visible: _xStart < _xEnd
        animate: false
        contentX: root.contentX
    }

    OrvaneTimeline.TimelineDragHandler {
        id: dragHandler

        // With both zones shown the whole recording is in view: nothing to pan.
        dragHandler.enabled: root.wnd.active && !(outRangeLeft.visible && outRangeRight.visible)

        onDragAmount: value => root.setTimestamp(root.timestamp + value * root.resolution)
        onDragActiveChanged: {
            if (root.playerCtrl.playing)
                boundsTimer.restart();
        }

        mouseArea.onPositionChanged: mouse => {
            root.inputEvent();
            if (!dragActive)
                root.showPreview(Qt.point(mouse.x, mouse.y));
        }
        mouseArea.onExited: root.hidePreview()
        mouseArea.onClicked: mouse => {
            root.inputEvent();
            if (mouse.button === Qt.LeftButton)
                root.timelineController.seekTo(root.timestamp + mouse.x * root.resolution);
        }
        // Accepting the double click keeps its second click from seeking again.
        mouseArea.onDoubleClicked: mouse => {
            if (mouse.button === Qt.MiddleButton)
                root.toggleMaxZoom(mouse.x);
        }
        mouseArea.onWheel: wheel => root.makeZoom(wheel.x, wheel.angleDelta.y > 0)
        pinchArea.onPinchFinished: pinch => root.makeZoom(pinch.point1.x, pinch.scale > 1.0)
        pinchArea.onSmartZoom: pinch => root.toggleMaxZoom(pinch.point1.x)
    }

    Orvane.FocusRing {
        isInside: true
        visible: root.activeFocus
    }
}
