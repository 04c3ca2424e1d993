// The timeline's input surface. The mouse area takes clicks, hover, the mouse wheel and
// pinches; once a left press moves past the drag threshold the drag handler takes the pointer
// over and reports the horizontal movement as `dragAmount`. The host attaches its own handlers
// to `mouseArea` and `pinchArea`.
import QtQuick

Item {
    id: surface

    readonly property bool dragActive: drag.active
    property alias dragHandler: drag
    property alias mouseArea: area
    property alias pinchArea: pinch

    // Minus the pointer's horizontal movement since the previous report: moving right by
    // d pixels asks the host to show d pixels earlier content.
    signal dragAmount(real value)

    x: 0
    y: 8
    width: parent.width * 3
    height: parent.height - 5

    DragHandler {
        id: drag

        // The translation counts from the press; this is the part already reported.
        property real reportedX: 0

        target: null

        onActiveChanged: reportedX = 0
        onTranslationChanged: {
            const delta = translation.x - reportedX;
            if (!active || delta === 0)
                return;
            reportedX = translation.x;
            surface.dragAmount(-delta);
        }
    }

    MouseArea {
        id: area

        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.MiddleButton
        cursorShape: surface.dragActive ? Qt.ClosedHandCursor : Qt.ArrowCursor
        hoverEnabled: true
        // Trackpad scrolling passes on to the items below; only a mouse wheel stops here.
        scrollGestureEnabled: false

        PinchArea {
            id: pinch

            anchors.fill: parent
        }
    }
}
