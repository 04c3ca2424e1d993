// Page container with the bottom-bar preset: 8 above, 24 below, at the sides and between.
import QtQuick
import Orvane as Orvane
import Orvane.Containers as OrvaneContainers

OrvaneContainers.Container {
    accessiblePrefix: "_bottom_bar"
    containerType: Orvane.Style.ds4.container.bottomBar
}
