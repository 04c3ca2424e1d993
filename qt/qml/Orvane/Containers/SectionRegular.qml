// A section whose rows lie 1 pixel apart.
import QtQuick
import Orvane.Containers as OrvaneContainers

OrvaneContainers.Section {
    sectionType: ui.ds4.section.regular
}
