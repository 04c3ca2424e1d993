// A hatched zone over the parts of the timeline outside the recording, with an optional
// highlight that sweeps across it from left to right. The hatch travels with `contentX`, the
// timeline's scroll position, so it moves with the content.
import QtQuick

Item {
    id: zone

    property bool animate: true
    property double contentX: 0

    function updateAnim() {
        loadingHandle.x = width;
    }

    clip: true

    onContentXChanged: hatch.requestPaint()
    onXChanged: hatch.requestPaint()
    onWidthChanged: {
        // Several width changes within one pass of the event loop retarget the sweep once.
        Qt.callLater(updateAnim);
        hatch.requestPaint();
    }

    Canvas {
        id: hatch

        objectName: "hatch"
        // Edges the wrong way round for a moment (a position against a new range) make a negative
        // width, for which the canvas would ask Qt for an image it cannot make.
        width: Math.max(zone.width, 0)
        height: Math.max(zone.height, 0)

        onPaint: {
            const ctx = getContext("2d");
            ctx.clearRect(0, 0, width, height);
            ctx.strokeStyle = "#262626";
            ctx.strokeRect(0, 0, width, height);
            ctx.save();
            ctx.beginPath();
            ctx.rect(0, 0, width, height);
            ctx.clip();
            ctx.fillStyle = "#262626";
            ctx.fillRect(0, 0, width, height);
            // 45-degree lines rising to the right, 4 px apart, shifted by the content position.
            ctx.strokeStyle = "#5e5e5e";
            ctx.lineWidth = 1;
            ctx.beginPath();
            for (let x = (4 - zone.contentX % 4) - height; x < width + height; x += 4) {
                ctx.moveTo(x - height, height);
                ctx.lineTo(x, 0);
            }
            ctx.stroke();
            ctx.restore();
        }
    }

    Rectangle {
        id: loadingHandle

        // Jumps back to the left without animation and sweeps across the zone once more.
        function restartSweep() {
            sweep.enabled = false;
            x = -width;
            sweep.enabled = true;
            x = zone.width;
        }

        objectName: "loadingHandle"
        anchors.top: parent.top
        x: -24
        width: 24
        height: zone.height
        visible: zone.width > 0 && zone.animate

        gradient: Gradient {
            orientation: Gradient.Horizontal

            GradientStop { position: 0.0; color: "#00D9D9D9" }
            GradientStop { position: 1.0; color: "#33FAFAFA" }
        }

        // Animates only while the highlight can be seen, so a hidden one costs no frames.
        Behavior on x {
            id: sweep

            enabled: false

            SmoothedAnimation { velocity: 200 }
        }

        onXChanged: {
            if (visible && x >= zone.width)
                restartSweep();
        }
        onVisibleChanged: {
            if (visible)
                restartSweep();
            else
                sweep.enabled = false;
        }
        Component.onCompleted: {
            if (visible)
                restartSweep();
        }
    }
}
