// Centred small heading; display only.
import QtQuick
import Orvane as Orvane
import Orvane.Components as OrvaneComponents

OrvaneComponents.OrvaneComponent {
    id: headingCenterSmall

    property string text: ""

    __version__: 4.8
    color: Orvane.Style.ds4.figure.transparent
    interactive: false
    width: parent ? parent.width : 0
    height: headingText.height

    Orvane.Text {
        id: headingText

        width: headingCenterSmall.width
        text: headingCenterSmall.text
        aStyle: Orvane.Style.ds4.text.title.SBold
        horizontalAlignment: Text.AlignHCenter
        accessiblePrefix: headingCenterSmall.accessiblePrefix
    }
}
