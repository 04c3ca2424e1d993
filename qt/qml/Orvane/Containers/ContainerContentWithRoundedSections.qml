// Page container for rounded sections: 24 pixels of margin, 1 pixel between the sections.
import QtQuick
import Orvane.Containers as OrvaneContainers

OrvaneContainers.Container {
    containerType: ui.ds4.container.contentWithRoundedSections
}
