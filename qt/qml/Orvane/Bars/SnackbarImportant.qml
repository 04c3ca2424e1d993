// The notice card in its light colours; only the colours differ from the plain card. The title
// stays in the contrast colour except for attention: its user puts it on a dark card.
import QtQuick
import Orvane as Orvane
import Orvane.Bars as OrvaneBars

OrvaneBars.Snackbar {
    color: Orvane.Style.ds4.figure.contrast
    backgroundColor: Orvane.Style.ds4.figure.base
    crossIconColor: Orvane.Style.ds4.figure.inverted
    placeholderColor: Orvane.Style.ds4.figure.secondary
    subtitleColor: Orvane.Style.ds4.figure.inverted
    titleColor: status === Orvane.Style.ds4.status.ATTENTION ? Orvane.Style.ds4.figure.attention : Orvane.Style.ds4.figure.contrast
}
