// The library's mouse area: fills its parent, tracks hover, shows the pointing hand while enabled.
import QtQuick

MouseArea {
    property bool isEnabled: true

    anchors.fill: parent
    cursorShape: isEnabled ? Qt.PointingHandCursor : Qt.ArrowCursor
    enabled: isEnabled
    hoverEnabled: true
}
