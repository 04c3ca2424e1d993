// The caption over a group of a gallery page.
import QtQuick
import Orvane as Orvane

Orvane.Text {
    aStyle: Orvane.Style.ds4.text.special.SectionCaps
    color: Orvane.Style.ds4.figure.secondary
}
