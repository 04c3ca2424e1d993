// The base of the library's controls: the properties they share, and an area under every part
// that keeps left presses from the items beneath the control unless `hasEvents` lets them through.
import QtQuick
import Orvane as Orvane

Item {
    id: control

    property var __version__: 4.9
    property string accessiblePrefix: ""
    readonly property bool enabled: true
    property bool hasEvents: false
    property bool isEnabled: true
    property bool isLoading: false
    // Applied by containers through Orvane.Style.ds4.stateBehavior.checkIsEnabled, not by the
    // control.
    property var stateBehavior: Orvane.Style.ds4.stateBehavior.INHERITED
    property var status: Orvane.Style.ds4.status.DEFAULT

    Orvane.MouseArea {
        objectName: "blockingArea"
        enabled: !control.hasEvents
        hoverEnabled: false
        cursorShape: Qt.ArrowCursor
    }
}
