// The digital zoom of the player's picture, laid over the picture item with the same origin and
// size. Control-click, control-wheel and pinch zoom between 1 and 8 about a point; dragging and
// two-finger scrolling pan; the zoomed picture always covers the view. The host applies
// getMatrix() to its picture item. Plain clicks that are no drag pass on to the mouse areas below.
import QtQuick
import Orvane.Controls as OrvaneControls

MouseArea {
    id: overlay

    // The zoom factor; it shadows the item's own drawing scale, so the overlay is never drawn
    // scaled. A picture point (x, y) is drawn at (scale·x + dx, scale·y + dy).
    property real scale: 1.0
    property point deltaXY: Qt.point(0.0, 0.0)
    readonly property real minScale: 1.0
    readonly property real maxScale: 8.0
    // The relative zoom of one wheel event.
    property real speed: 0.2
    // The pointer has moved since the last press: the coming click is the end of a drag.
    property bool aDrag: false
    property point startPan: Qt.point(0, 0)
    property var previewSource
    property bool isPreviewVisible: true
    property real topMargin: 0

    signal inputEvent()

    function getMatrix() {
        return Qt.matrix4x4(scale, 0, 0, deltaXY.x,
                            0, scale, 0, deltaXY.y,
                            0, 0, 1, 0,
                            0, 0, 0, 1);
    }

    // Keeps the picture point under (x, y) where it is, unless a bound moves it.
    function zoom(x, y, newScale) {
        const previous = scale;
        scale = limitedScale(newScale);
        deltaXY = boundedDelta(x - (x - deltaXY.x) * scale / previous, y - (y - deltaXY.y) * scale / previous);
    }

    function simpleZoom(newScale) {
        scale = limitedScale(newScale);
        checkBounds();
    }

    function pan(x, y) {
        deltaXY = boundedDelta(deltaXY.x + x, deltaXY.y + y);
    }

    function checkBounds() {
        deltaXY = boundedDelta(deltaXY.x, deltaXY.y);
    }

    function resetZoom() {
        deltaXY = Qt.point(0.0, 0.0);
        scale = 1.0;
    }

    function limitedScale(value) {
        return Math.min(Math.max(value, minScale), maxScale);
    }

    // The translation that keeps the zoomed picture over the whole overlay.
    function boundedDelta(dx, dy) {
        if (dx > 0)
            dx = 0;
        if (dy > 0)
            dy = 0;
        if (width - dx > width * scale)
            dx = width - width * scale;
        if (height - dy > height * scale)
            dy = height - height * scale;
        return Qt.point(dx, dy);
    }

    function isControlHeld(event) {
        return (event.modifiers & Qt.ControlModifier) !== 0;
    }

    anchors.fill: parent
    acceptedButtons: Qt.LeftButton | Qt.RightButton
    cursorShape: Qt.ArrowCursor
    hoverEnabled: false
    propagateComposedEvents: true

    // A smaller view would otherwise leave a strip that the picture no longer covers.
    onWidthChanged: checkBounds()
    onHeightChanged: checkBounds()
    onPressed: mouse => {
        aDrag = false;
        startPan = Qt.point(mouse.x, mouse.y);
    }
    onPositionChanged: mouse => {
        aDrag = true;
        inputEvent();
        pan(mouse.x - startPan.x, mouse.y - startPan.y);
        startPan = Qt.point(mouse.x, mouse.y);
    }
    onReleased: mouse => startPan = Qt.point(mouse.x, mouse.y)
    onClicked: mouse => {
        if (isControlHeld(mouse)) {
            const step = maxScale / 3;
            zoom(mouse.x, mouse.y, mouse.button === Qt.LeftButton ? scale + step : scale - step);
            inputEvent();
            return;
        }
        // A plain click (say, play and pause) belongs to the areas below unless it ended a drag.
        mouse.accepted = aDrag;
    }
    // Handling double clicks keeps their second click from being one; plain ones pass on.
    onDoubleClicked: mouse => mouse.accepted = isControlHeld(mouse)
    onWheel: wheel => {
        inputEvent();
        if (isControlHeld(wheel)) {
            const direction = Math.min(Math.max(wheel.angleDelta.y, -1), 1);
            zoom(wheel.x, wheel.y, scale + direction * speed * scale);
        } else if (wheel.pixelDelta.x !== 0 || wheel.pixelDelta.y !== 0) {
            pan(wheel.pixelDelta.x, wheel.pixelDelta.y);
        }
    }

    PinchArea {
        id: pinchArea

        // The zoom factor when the current pinch began.
        property real initialScale: 1.0

        anchors.fill: parent

        onPinchStarted: {
            overlay.inputEvent();
            initialScale = overlay.scale;
        }
        onPinchUpdated: pinch => {
            overlay.inputEvent();
            overlay.zoom(pinch.center.x, pinch.center.y, initialScale * pinch.scale);
        }
    }

    OrvaneControls.ZoomPreview {
        objectName: "zoomPreview"
        width: 150
        height: 98
        fillColor: "#0FBF96"
        previewSource: overlay.previewSource
        topMargin: overlay.topMargin
        zoomOverlay: overlay
        scale: overlay.scale
        visible: scale > 1.0 && overlay.isPreviewVisible

        onClicked: overlay.resetZoom()
    }
}
