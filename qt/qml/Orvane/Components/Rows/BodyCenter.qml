// Centred body text whose colour follows the row's status; display only.
import QtQuick
import Orvane as Orvane
import Orvane.Components as OrvaneComponents

OrvaneComponents.OrvaneComponent {
    id: bodyCenter

    property string text: ""

    __version__: 4.9
    color: ui.ds4.figure.transparent
    interactive: false
    width: parent ? parent.width : 0
    height: bodyText.height

    Orvane.Text {
        id: bodyText

        width: bodyCenter.width
        text: bodyCenter.text
        aStyle: ui.ds4.text.body.LRegular
        horizontalAlignment: Text.AlignHCenter
        accessiblePrefix: bodyCenter.accessiblePrefix
        color: {
            const colours = {
                [ui.ds4.status.DEFAULT]: ui.ds4.figure.base,
                [ui.ds4.status.SECONDARY]: ui.ds4.figure.secondary,
                [ui.ds4.status.POSITIVE]: ui.ds4.figure.positiveContrast,
                [ui.ds4.status.WARNING]: ui.ds4.figure.warningContrast,
                [ui.ds4.status.ATTENTION]: ui.ds4.figure.attention,
                [ui.ds4.status.HAZARD]: ui.ds4.figure.hazard,
                [ui.ds4.status.NOT_IMPORTANT]: ui.ds4.figure.nonessential
            };
            return colours[bodyCenter.status] ?? ui.ds4.figure.base;
        }
    }
}
