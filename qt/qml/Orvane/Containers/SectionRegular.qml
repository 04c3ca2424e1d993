// A section whose rows lie 1 pixel apart.
import QtQuick
import Orvane as Orvane
import Orvane.Containers as OrvaneContainers

OrvaneContainers.Section {
    sectionType: Orvane.Style.ds4.section.regular
}
