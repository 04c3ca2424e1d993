// A section with 8 pixels between its rows.
import QtQuick
import Orvane as Orvane
import Orvane.Containers as OrvaneContainers

OrvaneContainers.Section {
    sectionType: Orvane.Style.ds4.section.space
}
