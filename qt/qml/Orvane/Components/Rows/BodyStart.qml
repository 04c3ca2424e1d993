// Left-aligned body text in a chosen text format, coloured by the row's status; display only.
import QtQuick
import Orvane as Orvane
import Orvane.Components as OrvaneComponents

OrvaneComponents.OrvaneComponent {
    id: bodyStart

    property string text: ""
    property var textFormat: Text.PlainText

    __version__: 4.9
    color: Orvane.Style.ds4.figure.transparent
    interactive: false
    width: parent ? parent.width : 0
    height: bodyText.height

    Orvane.Text {
        id: bodyText

        width: bodyStart.width
        text: bodyStart.text
        textFormat: parseInt(bodyStart.textFormat)
        aStyle: Orvane.Style.ds4.text.body.LRegular
        accessiblePrefix: bodyStart.accessiblePrefix
        color: {
            const colours = {
                [Orvane.Style.ds4.status.DEFAULT]: Orvane.Style.ds4.figure.base,
                [Orvane.Style.ds4.status.SECONDARY]: Orvane.Style.ds4.figure.secondary,
                [Orvane.Style.ds4.status.ATTENTION]: Orvane.Style.ds4.figure.attention
            };
            return colours[bodyStart.status] ?? Orvane.Style.ds4.figure.base;
        }
    }
}
