// A small secondary caption over a value whose colour follows the row's status, with an optional
// leading icon; display only. The device-information popup lists its facts in these rows.
import QtQuick
import Orvane as Orvane
import Orvane.Components.Rows as OrvaneRows

OrvaneRows.InfoTitleSecondaryBase {
    __version__: 4.17
    subtitleColours: ({
            [Orvane.Style.ds4.status.DEFAULT]: Orvane.Style.ds4.figure.base,
            [Orvane.Style.ds4.status.SECONDARY]: Orvane.Style.ds4.figure.nonessential,
            [Orvane.Style.ds4.status.POSITIVE]: Orvane.Style.ds4.figure.positiveContrast,
            [Orvane.Style.ds4.status.WARNING]: Orvane.Style.ds4.figure.warningContrast,
            [Orvane.Style.ds4.status.ATTENTION]: Orvane.Style.ds4.figure.attention,
            [Orvane.Style.ds4.status.HAZARD]: Orvane.Style.ds4.figure.hazard
        })
}
