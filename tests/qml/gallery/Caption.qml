// The caption over a group of a gallery page.
import QtQuick
import Orvane as Orvane

Orvane.Text {
    aStyle: ui.ds4.text.special.SectionCaps
    color: ui.ds4.figure.secondary
}
