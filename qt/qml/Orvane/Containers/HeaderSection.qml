// Header of a list section of a page container in list mode; `section` is the value of the
// list section it heads. Its bottom edge stays square, as rows of its group follow it.
import QtQuick
import Orvane.Containers as OrvaneContainers

Column {
    id: headerSection

    default property alias data: delegate.data
    property alias headerSpacing: delegate.spacing
    property string section: ""
    property bool useInContainerContentWithRoundedSections: false

    width: parent ? parent.width : 0

    OrvaneContainers.SectionRoundedDelegate {
        id: delegate

        objectName: "delegate"
        isFirst: headerSection.useInContainerContentWithRoundedSections
        isLast: false
    }
}
