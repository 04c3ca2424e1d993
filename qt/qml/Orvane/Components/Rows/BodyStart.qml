// Left-aligned body text in a chosen text format, coloured by the row's status; display only.
import QtQuick
import Orvane as Orvane
import Orvane.Components as OrvaneComponents

OrvaneComponents.OrvaneComponent {
    id: bodyStart

    property string text: ""
    property var textFormat: Text.PlainText

    __version__: 4.9
    color: ui.ds4.figure.transparent
    interactive: false
    width: parent ? parent.width : 0
    height: bodyText.height

    Orvane.Text {
        id: bodyText

        width: bodyStart.width
        text: bodyStart.text
        textFormat: parseInt(bodyStart.textFormat)
        aStyle: ui.ds4.text.body.LRegular
        accessiblePrefix: bodyStart.accessiblePrefix
        color: {
            const colours = {
                [ui.ds4.status.DEFAULT]: ui.ds4.figure.base,
                [ui.ds4.status.SECONDARY]: ui.ds4.figure.secondary,
                [ui.ds4.status.ATTENTION]: ui.ds4.figure.attention
            };
            return colours[bodyStart.status] ?? ui.ds4.figure.base;
        }
    }
}
