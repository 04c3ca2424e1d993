// A timeline strip as the player page's timeline places it.
import QtQuick
import vestiq

Item {
    width: 800
    height: 72

    TimelineView {
        objectName: "view"
        y: 8
        width: parent.width
        height: 56
        clip: true
    }
}
