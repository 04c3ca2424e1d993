// Caption of a group of rows: small capitals at the row's left edge; display only.
import QtQuick
import Orvane as Orvane
import Orvane.Components as OrvaneComponents

OrvaneComponents.OrvaneComponent {
    id: titleLeftAlign

    property string title: ""

    __version__: 4.8
    color: Orvane.Style.ds4.figure.transparent
    interactive: false
    width: parent ? parent.width : 0
    height: caption.height + 8

    Orvane.Text {
        id: caption

        anchors.verticalCenter: parent.verticalCenter
        width: titleLeftAlign.width
        text: titleLeftAlign.title
        aStyle: Orvane.Style.ds4.text.special.SectionCaps
        color: Orvane.Style.ds4.figure.secondary
        isEnabled: titleLeftAlign.isEnabled
        accessiblePrefix: titleLeftAlign.accessiblePrefix + "_title"
    }
}
