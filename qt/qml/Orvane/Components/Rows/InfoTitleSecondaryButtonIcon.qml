// A caption over a value, as InfoTitleSecondary shows them, with an icon button at the right end
// that reports its clicks; the row itself stays display only.
import QtQuick
import Orvane.Controls as OrvaneControls
import Orvane.Components.Rows as OrvaneRows

OrvaneRows.InfoTitleSecondaryBase {
    id: infoTitleSecondaryButtonIcon

    property url buttonIconSource

    signal buttonIconClicked

    __version__: 4.9
    subtitleColours: ({
            [ui.ds4.status.DEFAULT]: ui.ds4.figure.base,
            [ui.ds4.status.WARNING]: ui.ds4.figure.warningContrast,
            [ui.ds4.status.ATTENTION]: ui.ds4.figure.attention,
            [ui.ds4.status.HAZARD]: ui.ds4.figure.hazard,
            [ui.ds4.status.NOT_IMPORTANT]: ui.ds4.figure.nonessential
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
