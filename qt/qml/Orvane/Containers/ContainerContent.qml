// Page container with the content preset: 24 pixels of margin and spacing.
import QtQuick
import Orvane as Orvane
import Orvane.Containers as OrvaneContainers

OrvaneContainers.Container {
    accessiblePrefix: "_content"
    containerType: Orvane.Style.ds4.container.content
}
