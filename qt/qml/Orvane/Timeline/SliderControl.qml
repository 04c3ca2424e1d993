// One handle of an export range on a timeline. Its position is a time through the host's
// resolution and visible start: the left handle's time is that of its right edge, the right
// handle's that of its left edge, so the range is the band between them. Holding a handle at the
// edge of the view scrolls the timeline and carries the range along.
//
// The pair reads what it works on from the document that places it: `exportStore` (the range
// and its length limits, `requestSeek`), `root` (visible start, requested start, resolution),
// `resolution`, `leftSliderControl` and `rightSliderControl` (the two handles), the host's flag
// `isExportSliderMoving`, `view` (whose coordinates the handles move in) and `setTimestamp`.
// Each is looked up with a guard: a host without one (or with a resolution that is not a finite
// positive number) gets a handle that shows, moves within its limits and writes nothing, without
// a warning.
import QtQuick
import Orvane as Orvane

Rectangle {
    id: handle

    // The host's names, or null where it lacks them: found in the scope of the document that
    // places the slider, where the lint cannot see them.
    // qmllint disable unqualified
    readonly property var hostStore: typeof exportStore !== "undefined" ? exportStore : null
    readonly property var hostTimeline: typeof root !== "undefined" ? root : null
    readonly property var hostView: typeof view !== "undefined" ? view : null
    readonly property var leftHandle: typeof leftSliderControl !== "undefined" ? leftSliderControl : null
    readonly property var rightHandle: typeof rightSliderControl !== "undefined" ? rightSliderControl : null
    // Milliseconds per pixel; 0 where the host gives none that times can be made of.
    readonly property real msPerPixel: typeof resolution !== "undefined" && handle.usable(resolution) ? resolution : 0
    // qmllint enable unqualified
    readonly property bool hasHost: !!hostStore && !!hostTimeline && !!hostView && !!leftHandle && !!rightHandle
                                    && msPerPixel > 0
    property bool isleftSlider: false
    property bool isMoving: false
    // Inset of the handles' outer limits from the view's edges.
    property int sliderBorder: 0
    // The longest and the shortest range, in pixels.
    property var maxDuration: hasHost ? hostStore.exportMaxDuration / msPerPixel : 0
    property var minDuration: hasHost ? hostStore.exportMinDuration / msPerPixel : 0
    // The view's edge, or the parent's where the host names no view.
    readonly property real outerLimit: {
        if (isleftSlider)
            return sliderBorder;
        const area = hostView ?? parent;
        return (area ? area.width : 0) - sliderBorder - width;
    }

    // A resolution that turns pixels into times: finite and positive.
    function usable(perPixel) {
        return Number.isFinite(perPixel) && perPixel > 0;
    }

    // The host's flag, found in the scope of the document that places the slider, where the lint
    // cannot see it.
    // qmllint disable unqualified
    function setHostMoving(moving) {
        if (typeof isExportSliderMoving !== "undefined")
            isExportSliderMoving = moving;
    }

    function hostIsMoving() {
        return typeof isExportSliderMoving !== "undefined" && isExportSliderMoving;
    // qmllint enable unqualified
    }

    function startExportSliderDragging() {
        isMoving = true;
        setHostMoving(true);
        shouldMoveTimeLine();
    }

    function stopExportSliderDragging() {
        timeLineMover.stop();
        if (!isMoving)
            return;
        isMoving = false;
        setHostMoving(false);
    }

    // A handle held at its outer limit scrolls the timeline.
    function shouldMoveTimeLine() {
        if (hasHost && x === outerLimit && typeof setTimestamp === "function")
            timeLineMover.start();
        else
            timeLineMover.stop();
    }

    function bandWidth() {
        return rightHandle.x - leftHandle.x - width;
    }

    function writeRangeFromHandles() {
        hostStore.endDateTs = rightHandle.x * msPerPixel + hostTimeline.timestamp;
        hostStore.startDateTs = (leftHandle.x + width) * msPerPixel + hostTimeline.timestamp;
    }

    function followHeldHandle() {
        shouldMoveTimeLine();
        if (!hasHost)
            return;
        if (isleftSlider)
            hostStore.startDateTs = (x + width) * msPerPixel + hostTimeline.timestamp;
        else
            hostStore.endDateTs = x * msPerPixel + hostTimeline.timestamp;
        // A range at its longest drags the other handle along.
        if (bandWidth() >= maxDuration) {
            if (isleftSlider) {
                rightHandle.x = x + maxDuration + width;
                hostStore.endDateTs = hostStore.startDateTs + hostStore.exportMaxDuration;
            } else {
                leftHandle.x = x - maxDuration - width;
                hostStore.startDateTs = hostStore.endDateTs - hostStore.exportMaxDuration;
            }
        }
        hostStore.requestSeek(isleftSlider);
    }

    width: 12
    height: parent.height
    color: Orvane.Style.ds3.figure.base

    // A host that loses what times are made of gets nothing more written: the mover stops.
    onHasHostChanged: {
        if (!hasHost)
            timeLineMover.stop();
    }
    // Only the held handle writes: the one moved by the other handle or by the mover keeps still.
    onXChanged: {
        if (isMoving && hostIsMoving())
            followHeldHandle();
    }

    Image {
        anchors.centerIn: parent
        width: 4
        height: 8
        source: handle.isleftSlider ? Orvane.Style.icons.leftArrow.S : Orvane.Style.icons.rightArrow.S
        sourceSize: Qt.size(32, 32)
        fillMode: Image.PreserveAspectFit
        antialiasing: true
        mipmap: true
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.SplitHCursor
        drag.target: handle
        drag.axis: Drag.XAxis
        drag.minimumX: {
            if (handle.isleftSlider)
                return handle.sliderBorder;
            return handle.leftHandle ? handle.leftHandle.x + handle.width + handle.minDuration : handle.sliderBorder;
        }
        drag.maximumX: {
            if (!handle.isleftSlider)
                return handle.outerLimit;
            if (handle.rightHandle)
                return handle.rightHandle.x - handle.width - handle.minDuration;
            return handle.parent ? handle.parent.width - handle.width : handle.sliderBorder;
        }

        onPressed: handle.startExportSliderDragging()
        // However the press ends, released or taken away (the area disabled or hidden, its grab
        // stolen), the handle lets go and the timeline stops.
        onPressedChanged: {
            if (!pressed)
                handle.stopExportSliderDragging();
        }
    }

    // While the held handle is pinned, the timeline moves 5 px per tick towards it; the other
    // handle keeps its time until the range is at its longest, then the range travels along.
    Timer {
        id: timeLineMover

        readonly property int step: 5

        interval: 50
        repeat: true

        // The lint of Qt 6.4 knows no Timer (QtQml) and so no handler of it.
        onTriggered: { // qmllint disable unqualified
            const band = handle.bandWidth();
            const outward = band + step <= handle.maxDuration ? step : Math.max(0, handle.maxDuration - band);
            if (handle.isleftSlider)
                handle.rightHandle.x += outward;
            else
                handle.leftHandle.x -= outward;
            setTimestamp(handle.hostTimeline._timestamp + (handle.isleftSlider ? -step : step) * handle.msPerPixel);
            handle.writeRangeFromHandles();
            handle.hostStore.requestSeek(handle.isleftSlider);
        }
    }

    // A zoom keeps the handle on its time.
    Connections {
        target: handle.hostTimeline
        ignoreUnknownSignals: true

        function onResolutionChanged() {
            const perPixel = handle.hostTimeline.resolution;
            if (!handle.hostStore || !handle.usable(perPixel))
                return;
            handle.x = handle.isleftSlider
                ? (handle.hostStore.startDateTs - handle.hostTimeline.timestamp) / perPixel - handle.width
                : (handle.hostStore.endDateTs - handle.hostTimeline.timestamp) / perPixel;
        }
    }
}
