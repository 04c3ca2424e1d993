// Centred body text whose colour follows the row's status; display only.
import QtQuick
import Orvane as Orvane
import Orvane.Components as OrvaneComponents

OrvaneComponents.OrvaneComponent {
    id: bodyCenter

    property string text: ""

    __version__: 4.9
    color: Orvane.Style.ds4.figure.transparent
    interactive: false
    width: parent ? parent.width : 0
    height: bodyText.height

    Orvane.Text {
        id: bodyText

        width: bodyCenter.width
        text: bodyCenter.text
        aStyle: Orvane.Style.ds4.text.body.LRegular
        horizontalAlignment: Text.AlignHCenter
        accessiblePrefix: bodyCenter.accessiblePrefix
        color: {
            const colours = {
                [Orvane.Style.ds4.status.DEFAULT]: Orvane.Style.ds4.figure.base,
                [Orvane.Style.ds4.status.SECONDARY]: Orvane.Style.ds4.figure.secondary,
                [Orvane.Style.ds4.status.POSITIVE]: Orvane.Style.ds4.figure.positiveContrast,
                [Orvane.Style.ds4.status.WARNING]: Orvane.Style.ds4.figure.warningContrast,
                [Orvane.Style.ds4.status.ATTENTION]: Orvane.Style.ds4.figure.attention,
                [Orvane.Style.ds4.status.HAZARD]: Orvane.Style.ds4.figure.hazard,
                [Orvane.Style.ds4.status.NOT_IMPORTANT]: Orvane.Style.ds4.figure.nonessential
            };
            return colours[bodyCenter.status] ?? Orvane.Style.ds4.figure.base;
        }
    }
}
