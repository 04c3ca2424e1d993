// The plate of the library's floating lists: a rounded rectangle in its own colour, under a
// rounded base-coloured plate that casts a soft shadow downwards.
import QtQuick
import QtQuick.Effects

Rectangle {
    radius: ui.rounding

    Rectangle {
        anchors.fill: parent
        color: ui.ds4.bg.base
        radius: ui.rounding
        layer.enabled: true
        layer.effect: MultiEffect {
            shadowEnabled: true
            shadowBlur: 1.0
            shadowVerticalOffset: 1
        }
    }
}
