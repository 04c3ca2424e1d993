// The busy indicator: a ring with a 270° arc in the interactive colour, turning once a second
// while visible. finalize() closes the arc, fills the disc and shows a check mark.
import QtQuick
import Orvane as Orvane

Item {
    id: spinner

    property var size: Orvane.Style.ds4.spinnerSize.L
    property var accessiblePrefix: ""
    readonly property real sizeInPixels: metrics.sizeInPixels
    readonly property real borderWidth: {
        if (size === Orvane.Style.ds4.spinnerSize.L || size === Orvane.Style.ds4.spinnerSize.XL)
            return 4;
        return 2;
    }

    function finalize() {
        // A finished spinner stays finished; a second run would never meet the end test.
        if (spinnerItem.arcEnd >= 360)
            return;
        finalAnimationTimer.start();
    }

    width: sizeInPixels
    height: sizeInPixels
    objectName: accessiblePrefix + "_spinner"

    // What waits says so itself (a button while it loads, a screen's words): the turning ring
    // only decorates.
    Accessible.role: Accessible.Graphic
    Accessible.ignored: true

    QtObject {
        id: metrics

        // An unknown size token keeps the size the spinner had.
        property real sizeInPixels: 0

        function update() {
            const sides = new Map([
                [Orvane.Style.ds4.spinnerSize.S, 16],
                [Orvane.Style.ds4.spinnerSize.M, 24],
                [Orvane.Style.ds4.spinnerSize.L, 40],
                [Orvane.Style.ds4.spinnerSize.XL, 80]
            ]);
            if (sides.has(spinner.size))
                sizeInPixels = sides.get(spinner.size);
        }
    }

    Item {
        id: spinnerItem

        property real arcBegin: 0
        property real arcEnd: 270
        property real lineWidth: spinner.borderWidth

        objectName: "spinnerItem"
        anchors.fill: parent

        onArcBeginChanged: canvas.requestPaint()
        onArcEndChanged: canvas.requestPaint()

        Canvas {
            id: canvas

            anchors.fill: parent
            onPaint: {
                const context = getContext("2d");
                const radius = width / 2 - spinnerItem.lineWidth / 2;
                const start = Math.PI * spinnerItem.arcBegin / 180;
                const end = Math.PI * spinnerItem.arcEnd / 180;
                context.reset();
                context.lineWidth = spinnerItem.lineWidth;

                context.beginPath();
                context.arc(width / 2, height / 2, radius, end, start, false);
                context.strokeStyle = Orvane.Style.ds4.figure.disabled;
                context.stroke();

                context.beginPath();
                context.arc(width / 2, height / 2, radius, start, end, false);
                context.strokeStyle = Orvane.Style.ds4.figure.interactive;
                context.stroke();
            }
        }

        Timer {
            id: finalAnimationTimer

            objectName: "finalAnimationTimer"
            interval: 25
            repeat: true
            // The lint of Qt 6.4 knows no Timer (QtQml) and so no handler of it.
            onTriggered: { // qmllint disable unqualified
                spinnerItem.arcEnd += 9;
                if (spinnerItem.arcEnd === 360) {
                    rotationAnimation.stop();
                    finalAnimationTimer.stop();
                    finalAnimation.start();
                }
            }
        }
    }

    Rectangle {
        id: finishCircle

        objectName: "finishCircle"
        anchors.fill: parent
        color: Orvane.Style.ds4.figure.transparent
        radius: spinner.width
        border.color: Orvane.Style.ds4.figure.interactive
        border.width: 0
    }

    Orvane.Icon {
        id: checkMarkSource

        objectName: "checkMarkSource"
        anchors.centerIn: parent
        iconSize: Orvane.Style.ds4.iconSize.S
        source: Orvane.Style.icons.Check.S
        scale: 0
        // At scale 0 it would still be drawn, and its effect compiled, by every spinning spinner.
        visible: scale > 0
        Accessible.ignored: true
    }

    RotationAnimation {
        id: rotationAnimation

        target: spinnerItem
        from: 0
        to: 360
        direction: RotationAnimation.Clockwise
        duration: 1000
        loops: Animation.Infinite
        running: spinner.visible
    }

    SequentialAnimation {
        id: finalAnimation

        NumberAnimation {
            target: finishCircle
            property: "border.width"
            to: spinner.width / 2
            duration: 300
        }
        NumberAnimation {
            target: checkMarkSource
            property: "scale"
            to: 1
            duration: 200
        }
    }

    onSizeChanged: metrics.update()
    Component.onCompleted: metrics.update()
}
