// The notice card in its light colours; only the colours differ from the plain card. The title
// stays in the contrast colour except for attention: its user puts it on a dark card.
import QtQuick
import Orvane.Bars as OrvaneBars

OrvaneBars.Snackbar {
    color: ui.ds4.figure.contrast
    backgroundColor: ui.ds4.figure.base
    crossIconColor: ui.ds4.figure.inverted
    placeholderColor: ui.ds4.figure.secondary
    subtitleColor: ui.ds4.figure.inverted
    titleColor: status === ui.ds4.status.ATTENTION ? ui.ds4.figure.attention : ui.ds4.figure.contrast
}
