// Page container with the cards preset: 8 pixels of margin and spacing.
import QtQuick
import Orvane as Orvane
import Orvane.Containers as OrvaneContainers

OrvaneContainers.Container {
    containerType: Orvane.Style.ds4.container.cards
}
