// The drop-down list of the picker rows: opens 1 px under its combo box, as wide as it and at most
// 300 px high, on a shadowed rounded plate. A page container scrolls the option rows, which exist
// only while the list is shown; children declared in the popup follow the rows in the container.
import QtQuick
import QtQuick.Controls
import QtQuick.Effects
import Orvane as Orvane
import Orvane.Containers as OrvaneContainers
import Orvane.internal as OrvaneInternal

Popup {
    id: pickerPopup

    property alias accessiblePrefix: container.accessiblePrefix
    required property ComboBox comboBox
    default property alias extraContent: container.data
    property string listAccessibleName: ""
    readonly property alias optionList: optionList

    y: comboBox.height + 1
    width: comboBox.width
    height: visible ? Math.min(container.implicitHeight, 300) : 0
    padding: 0

    background: OrvaneInternal.PopupPlate {
        color: Orvane.Style.ds4.bg.high
    }

    contentItem: OrvaneContainers.Container {
        id: container

        backgroundColor: Orvane.Style.ds4.figure.transparent
        containerType: Orvane.Style.ds4.container.dropDown

        ListView {
            id: optionList

            width: parent.width
            implicitHeight: contentHeight
            height: implicitHeight
            spacing: 1
            interactive: false
            clip: true
            // The rows are made while the list is shown and dropped when it hides.
            model: pickerPopup.visible ? pickerPopup.comboBox.delegateModel : null
            currentIndex: pickerPopup.comboBox.highlightedIndex
            layer.enabled: true
            // The lint of Qt 6.4 takes this document's ids in a component for unqualified names.
            // qmllint disable unqualified
            layer.effect: MultiEffect {
                maskEnabled: true
                maskSource: listMask
            }
            // qmllint enable unqualified
            objectName: pickerPopup.listAccessibleName

            Accessible.role: Accessible.Section
            Accessible.name: pickerPopup.listAccessibleName

            Rectangle {
                id: listMask

                parent: optionList
                width: optionList.width
                height: optionList.height
                radius: Orvane.Style.rounding
                visible: false
                layer.enabled: true
            }
        }
    }
}
