// Page container for rounded sections: 24 pixels of margin, 1 pixel between the sections.
import QtQuick
import Orvane as Orvane
import Orvane.Containers as OrvaneContainers

OrvaneContainers.Container {
    containerType: Orvane.Style.ds4.container.contentWithRoundedSections
}
