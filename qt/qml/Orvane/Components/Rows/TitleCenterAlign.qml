// Centred title on a 28-pixel plate, as sheets show above their options; display only.
import QtQuick
import Orvane as Orvane
import Orvane.Components as OrvaneComponents

OrvaneComponents.OrvaneComponent {
    id: titleCenterAlign

    property bool isOverlay: false
    property string title: ""

    __version__: 4.14
    color: isOverlay ? Orvane.Style.ds4.figure.transparent : Orvane.Style.ds4.bg.high
    interactive: false
    width: parent ? parent.width : 0
    height: 28

    Orvane.Text {
        anchors.centerIn: parent
        width: titleCenterAlign.width - 32
        text: titleCenterAlign.title
        horizontalAlignment: Text.AlignHCenter
        color: Orvane.Style.ds4.figure.secondary
        hasElide: true
        isEnabled: titleCenterAlign.isEnabled
        accessiblePrefix: titleCenterAlign.accessiblePrefix + "_title"
    }
}
