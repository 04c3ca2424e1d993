// One handle of an export range on a timeline. Its position is a time through the host's
// resolution and visible start: the left handle's time is that of its right edge, the right
// handle's that of its left edge, so the range is the band between them. Holding a handle at the
// edge of the view scrolls the timeline and carries the range along.
//
// The pair reads what it works on from the document that places it: `exportStore` (the range
// and its length limits, `requestSeek`), `root` (visible start, requested start, resolution),
// `resolution`, `leftSliderControl` and `rightSliderControl` (the two handles), the host's flag
// `isExportSliderMoving`, `view` (whose coordinates the handles move in) and `setTimestamp`.
import QtQuick
import Orvane as Orvane

Rectangle {
    id: handle

    property bool isleftSlider: false
    property bool isMoving: false
    // Inset of the handles' outer limits from the view's edges.
    property int sliderBorder: 0
    // The longest and the shortest range, in pixels.
    property var maxDuration: exportStore.exportMaxDuration / resolution
    property var minDuration: exportStore.exportMinDuration / resolution
    readonly property real outerLimit: isleftSlider ? sliderBorder : view.width - sliderBorder - width

    function startExportSliderDragging() {
        isMoving = true;
        isExportSliderMoving = true;
        shouldMoveTimeLine();
    }

    function stopExportSliderDragging() {
        timeLineMover.stop();
        isMoving = false;
        isExportSliderMoving = false;
    }

    // A handle held at its outer limit scrolls the timeline.
    function shouldMoveTimeLine() {
        if (x === outerLimit)
            timeLineMover.start();
        else
            timeLineMover.stop();
    }

    function bandWidth() {
        return rightSliderControl.x - leftSliderControl.x - width;
    }

    function writeRangeFromHandles() {
        exportStore.endDateTs = rightSliderControl.x * resolution + root.timestamp;
        exportStore.startDateTs = (leftSliderControl.x + width) * resolution + root.timestamp;
    }

    function followHeldHandle() {
        shouldMoveTimeLine();
        if (isleftSlider)
            exportStore.startDateTs = (x + width) * resolution + root.timestamp;
        else
            exportStore.endDateTs = x * resolution + root.timestamp;
        // A range at its longest drags the other handle along.
        if (bandWidth() >= maxDuration) {
            if (isleftSlider) {
                rightSliderControl.x = x + maxDuration + width;
                exportStore.endDateTs = exportStore.startDateTs + exportStore.exportMaxDuration;
            } else {
                leftSliderControl.x = x - maxDuration - width;
                exportStore.startDateTs = exportStore.endDateTs - exportStore.exportMaxDuration;
            }
        }
        exportStore.requestSeek(isleftSlider);
    }

    width: 12
    height: parent.height
    color: ui.ds3.figure.base

    // Only the held handle writes: the one moved by the other handle or by the mover keeps still.
    onXChanged: {
        if (isMoving && isExportSliderMoving)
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
        drag.minimumX: handle.isleftSlider ? handle.sliderBorder
                                           : leftSliderControl.x + handle.width + handle.minDuration
        drag.maximumX: handle.isleftSlider ? rightSliderControl.x - handle.width - handle.minDuration
                                           : handle.outerLimit

        onPressed: handle.startExportSliderDragging()
        onReleased: handle.stopExportSliderDragging()
        // A press taken away (the area disabled or its grab stolen) never sees its release.
        onCanceled: handle.stopExportSliderDragging()
    }

    // While the held handle is pinned, the timeline moves 5 px per tick towards it; the other
    // handle keeps its time until the range is at its longest, then the range travels along.
    Timer {
        id: timeLineMover

        readonly property int step: 5

        interval: 50
        repeat: true

        onTriggered: {
            const band = handle.bandWidth();
            const outward = band + step <= handle.maxDuration ? step : Math.max(0, handle.maxDuration - band);
            if (handle.isleftSlider)
                rightSliderControl.x += outward;
            else
                leftSliderControl.x -= outward;
            setTimestamp(root._timestamp + (handle.isleftSlider ? -step : step) * root.resolution);
            handle.writeRangeFromHandles();
            exportStore.requestSeek(handle.isleftSlider);
        }
    }

    // A zoom keeps the handle on its time.
    Connections {
        target: root

        function onResolutionChanged() {
            handle.x = handle.isleftSlider
                ? (exportStore.startDateTs - root.timestamp) / root.resolution - handle.width
                : (exportStore.endDateTs - root.timestamp) / root.resolution;
        }
    }
}
