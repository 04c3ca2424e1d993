// Page container with the bottom-bar preset: 8 above, 24 below, at the sides and between.
import QtQuick
import Orvane.Containers as OrvaneContainers

OrvaneContainers.Container {
    accessiblePrefix: "_bottom_bar"
    containerType: ui.ds4.container.bottomBar
}
