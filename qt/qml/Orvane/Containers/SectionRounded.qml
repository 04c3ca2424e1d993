// A section whose rows lie 1 pixel apart in a block with rounded outer corners, unless its rows
// round their own corners (SectionRoundedDelegate).
import QtQuick
import Orvane as Orvane
import Orvane.Containers as OrvaneContainers

OrvaneContainers.Section {
    property bool isRoundedThroughDelegate: false

    sectionType: isRoundedThroughDelegate ? Orvane.Style.ds4.section.regular : Orvane.Style.ds4.section.rounded
}
