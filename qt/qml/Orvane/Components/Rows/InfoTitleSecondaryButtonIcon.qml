// A caption over a value, as InfoTitleSecondary shows them, with an icon button at the right end
// that reports its clicks; the row itself stays display only.
import QtQuick
import Orvane as Orvane
import Orvane.Controls as OrvaneControls
import Orvane.Components.Rows as OrvaneRows

OrvaneRows.InfoTitleSecondaryBase {
    id: infoTitleSecondaryButtonIcon

    property url buttonIconSource

    signal buttonIconClicked

    __version__: 4.9
    subtitleColours: ({
            [Orvane.Style.ds4.status.DEFAULT]: Orvane.Style.ds4.figure.base,
            [Orvane.Style.ds4.status.WARNING]: Orvane.Style.ds4.figure.warningContrast,
            [Orvane.Style.ds4.status.ATTENTION]: Orvane.Style.ds4.figure.attention,
            [Orvane.Style.ds4.status.HAZARD]: Orvane.Style.ds4.figure.hazard,
            [Orvane.Style.ds4.status.NOT_IMPORTANT]: Orvane.Style.ds4.figure.nonessential
        })
    trailingItem: buttonIcon

    OrvaneControls.ButtonIcon {
        id: buttonIcon

        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        source: infoTitleSecondaryButtonIcon.buttonIconSource
        isEnabled: infoTitleSecondaryButtonIcon.isEnabled
        accessiblePrefix: infoTitleSecondaryButtonIcon.accessiblePrefix
        onClicked: infoTitleSecondaryButtonIcon.buttonIconClicked()
    }
}
