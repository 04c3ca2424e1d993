// The library's thin vertical scroll bar: shows while the content moves or the pointer rests
// on it, fades out a second later, widens under the pointer, and scrolls to a position.
import QtQuick
import QtQuick.Controls
import Orvane as Orvane

ScrollBar {
    id: scrollBar

    property var accessiblePrefix: ""
    property bool hasPadding: parent instanceof Orvane.ScrollView
    property var isVisible: true
    property alias scrollAnimation: scrollAnimation

    // Brings content position `y` near the top of the view (20 pixels below it where the
    // content allows), animated.
    function scrollTo(y) {
        if (!parent)
            return;
        const contentHeight = parent.contentHeight;
        // Empty content has no position to go to; without this the target would be NaN.
        const target = contentHeight > 0 ? (y - 20) / contentHeight : 0;
        scrollAnimation.to = Math.min(Math.max(target, 0), 1 - size);
        scrollTimer.start();
    }

    minimumSize: 0.1
    padding: 0
    anchors.top: parent ? parent.top : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.right: parent ? parent.right : undefined
    width: contentItem.implicitWidth
    objectName: accessiblePrefix + "_scrollbar"

    Accessible.role: Accessible.ScrollBar
    Accessible.ignored: !visible

    onPositionChanged: {
        if (!isVisible)
            return;
        opacity = 1;
        opacityTimer.restart();
    }

    background: Rectangle {
        color: "transparent"
    }

    contentItem: Item {
        implicitHeight: 100
        implicitWidth: scrollBar.hasPadding ? indicator.width + 8 : 4

        Rectangle {
            id: indicator

            objectName: "indicator"
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.right: parent.right
            anchors.margins: scrollBar.hasPadding ? 8 : 0
            width: area.containsMouse ? 8 : 4
            radius: width / 2
            color: scrollBar.pressed ? Orvane.Style.ds4.figure.nonessential : Orvane.Style.ds4.figure.secondary

            // The bar itself is the scroll bar that a screen reader reads.
            Accessible.ignored: true

            Behavior on width {
                NumberAnimation { duration: 100 }
            }
        }
    }

    Orvane.MouseArea {
        id: area

        cursorShape: Qt.ArrowCursor
        // Presses go on to the scroll bar, so pressing and dragging it keep working.
        onPressed: mouse => mouse.accepted = false
        onContainsMouseChanged: {
            if (!scrollBar.isVisible)
                return;
            if (containsMouse)
                scrollBar.opacity = 1;
            else
                opacityTimer.restart();
        }
    }

    NumberAnimation {
        id: scrollAnimation

        target: scrollBar
        property: "position"
        duration: 400
    }

    Timer {
        id: scrollTimer

        interval: 1
        // The lint of Qt 6.4 knows no Timer (QtQml) and so no handler of it.
        onTriggered: scrollAnimation.start() // qmllint disable unqualified
    }

    Timer {
        id: opacityTimer

        interval: 1000
        // The lint of Qt 6.4 knows no Timer (QtQml) and so no handler of it.
        onTriggered: { // qmllint disable unqualified
            if (area.containsMouse)
                opacityTimer.restart();
            else
                scrollBar.opacity = 0;
        }
    }

    Behavior on opacity {
        NumberAnimation { duration: 200 }
    }

    Component.onCompleted: {
        if (!isVisible)
            opacity = 0;
    }
}
