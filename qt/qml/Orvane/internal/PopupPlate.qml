// The plate of the library's floating lists: a rounded rectangle in its own colour, under a
// rounded base-coloured plate that casts a soft shadow downwards.
import QtQuick
import QtQuick.Effects
import Orvane as Orvane

Rectangle {
    radius: Orvane.Style.rounding

    Rectangle {
        anchors.fill: parent
        color: Orvane.Style.ds4.bg.base
        radius: Orvane.Style.rounding
        layer.enabled: true
        layer.effect: MultiEffect {
            shadowEnabled: true
            shadowBlur: 1.0
            shadowVerticalOffset: 1
        }
    }
}
