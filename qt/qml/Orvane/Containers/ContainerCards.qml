// Page container with the cards preset: 8 pixels of margin and spacing.
import QtQuick
import Orvane.Containers as OrvaneContainers

OrvaneContainers.Container {
    containerType: ui.ds4.container.cards
}
