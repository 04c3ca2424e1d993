// A section whose rows lie 1 pixel apart in a block with rounded outer corners, unless its rows
// round their own corners (SectionRoundedDelegate).
import QtQuick
import Orvane.Containers as OrvaneContainers

OrvaneContainers.Section {
    property bool isRoundedThroughDelegate: false

    sectionType: isRoundedThroughDelegate ? ui.ds4.section.regular : ui.ds4.section.rounded
}
