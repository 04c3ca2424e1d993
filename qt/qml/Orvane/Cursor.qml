// The blinking text caret, given to text inputs as their cursor delegate.
import QtQuick
import Orvane as Orvane

Rectangle {
    id: cursor

    color: Orvane.Style.colors.interactive
    width: 1.5
    height: 24
    visible: parent.cursorVisible && parent.selectionStart === parent.selectionEnd

    onVisibleChanged: {
        if (visible) {
            opacity = 1;
            timer.start();
        } else {
            timer.stop();
        }
    }

    Timer {
        id: timer

        readonly property int flashTime: Application.styleHints.cursorFlashTime

        objectName: "blinkTimer"
        interval: flashTime <= 1 ? 500 : Math.floor(flashTime / 2)
        repeat: true
        running: true
        // The lint of Qt 6.4 knows no Timer (QtQml) and so no handler of it.
        onTriggered: cursor.opacity = cursor.opacity === 0 ? 1 : 0 // qmllint disable unqualified
    }

    Connections {
        target: cursor.parent

        function onCursorPositionChanged() {
            cursor.opacity = 1;
            timer.restart();
        }
    }
}
