// Stacks rows into one block with the preset's spacing, between an optional header and footer;
// the rounded preset cuts the block's outer corners. The rows follow the section's isEnabled.
import QtQuick
import QtQuick.Effects
import Orvane as Orvane
import Orvane.internal as OrvaneInternal

Item {
    id: section

    default property alias data: rowColumn.data
    property Component footer: emptyComponent
    readonly property alias footerItem: footerLoader.item
    property Component header: emptyComponent
    readonly property alias headerItem: headerLoader.item
    property bool isEnabled: true
    property var sectionType: Orvane.Style.ds4.section.master

    width: parent ? parent.width : 0
    height: headerLoader.itemHeight + rowBox.height + footerLoader.itemHeight

    Component {
        id: emptyComponent

        Item {}
    }

    OrvaneInternal.FrameSlot {
        id: headerLoader

        z: 2
        sourceComponent: section.header
    }

    Item {
        id: rowBox

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: headerLoader.itemHeight
        height: rowColumn.height

        Column {
            id: rowColumn

            // Rows on the component base take their default enable state from here.
            property bool isEnabled: section.isEnabled

            objectName: "rowColumn"
            width: rowBox.width
            spacing: section.sectionType.spacing
            layer.enabled: section.sectionType.isRound === true
            // The lint of Qt 6.4 takes this document's ids in a component for unqualified names.
            // qmllint disable unqualified
            layer.effect: MultiEffect {
                maskEnabled: true
                maskSource: blockMask
            }
            // qmllint enable unqualified

            Rectangle {
                id: blockMask

                objectName: "blockMask"
                width: rowColumn.width
                height: rowColumn.height
                radius: Orvane.Style.rounding
                visible: false
                layer.enabled: true
            }
        }
    }

    OrvaneInternal.FrameSlot {
        id: footerLoader

        atBottom: true
        z: 2
        sourceComponent: section.footer
    }
}
