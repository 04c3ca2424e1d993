// Left-aligned small heading; display only.
import QtQuick
import Orvane as Orvane
import Orvane.Components as OrvaneComponents

OrvaneComponents.OrvaneComponent {
    id: headingStartSmall

    property string text: ""

    __version__: 4.8
    color: Orvane.Style.ds4.figure.transparent
    interactive: false
    width: parent ? parent.width : 0
    height: headingText.height

    Orvane.Text {
        id: headingText

        width: headingStartSmall.width
        text: headingStartSmall.text
        aStyle: Orvane.Style.ds4.text.title.SBold
        accessiblePrefix: headingStartSmall.accessiblePrefix
    }
}
