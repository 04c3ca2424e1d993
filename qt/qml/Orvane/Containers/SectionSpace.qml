// A section with 8 pixels between its rows.
import QtQuick
import Orvane.Containers as OrvaneContainers

OrvaneContainers.Section {
    sectionType: ui.ds4.section.space
}
