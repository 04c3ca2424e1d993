// A small secondary caption over a value whose colour follows the row's status, with an optional
// leading icon; display only. The device-information popup lists its facts in these rows.
import QtQuick
import Orvane.Components.Rows as OrvaneRows

OrvaneRows.InfoTitleSecondaryBase {
    __version__: 4.17
    subtitleColours: ({
            [ui.ds4.status.DEFAULT]: ui.ds4.figure.base,
            [ui.ds4.status.SECONDARY]: ui.ds4.figure.nonessential,
            [ui.ds4.status.POSITIVE]: ui.ds4.figure.positiveContrast,
            [ui.ds4.status.WARNING]: ui.ds4.figure.warningContrast,
            [ui.ds4.status.ATTENTION]: ui.ds4.figure.attention,
            [ui.ds4.status.HAZARD]: ui.ds4.figure.hazard
        })
}
