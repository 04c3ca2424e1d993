// Caption led by a chevron on a clickable strip; reports clicks so that its user can fold or
// unfold what follows. Its enable state is its own, not the parent's.
import QtQuick
import Orvane as Orvane
import Orvane.Controls as OrvaneControls

Item {
    id: titleLeftAlignAccordion

    property string accessiblePrefix: ""
    property bool collapsed: true
    property bool isEnabled: true
    property string text: ""

    signal collapseButtonClicked

    width: parent ? parent.width : 0
    height: strip.height + 4

    objectName: accessiblePrefix
    Accessible.role: Accessible.Grouping

    Rectangle {
        id: strip

        readonly property bool isHovered: area.isHovered

        anchors.top: parent.top
        width: titleLeftAlignAccordion.width
        height: 28
        color: Orvane.Style.ds4.figure.transparent

        // The strip is the row's button: a click, Enter or Space folds or unfolds.
        OrvaneControls.ButtonBase {
            id: stripButton

            anchors.fill: parent
            isEnabled: titleLeftAlignAccordion.isEnabled
            accessibleName: titleLeftAlignAccordion.text
            onClicked: titleLeftAlignAccordion.collapseButtonClicked()

            OrvaneControls.ButtonArea {
                id: area

                control: stripButton
            }
        }

        Orvane.Text {
            anchors.left: chevron.right
            anchors.leftMargin: 8
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: titleLeftAlignAccordion.text
            aStyle: Orvane.Style.ds4.text.special.SectionCaps
            color: strip.isHovered ? Orvane.Style.ds4.figure.base : Orvane.Style.ds4.figure.secondary
            hasElide: true
            isEnabled: titleLeftAlignAccordion.isEnabled
            accessiblePrefix: titleLeftAlignAccordion.accessiblePrefix + "_title"

            Behavior on color {
                ColorAnimation { duration: Orvane.Style.animationDurations.sheetAction }
            }
        }

        Orvane.Icon {
            id: chevron

            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            iconSize: Orvane.Style.ds4.iconSize.S
            source: titleLeftAlignAccordion.collapsed ? Orvane.Style.icons.ChevronDown.S : Orvane.Style.icons.ChevronRight.S
            color: strip.isHovered ? Orvane.Style.ds4.figure.secondary : Orvane.Style.ds4.figure.nonessential
            isEnabled: titleLeftAlignAccordion.isEnabled
            accessiblePrefix: titleLeftAlignAccordion.accessiblePrefix + "_icon"

            Behavior on color {
                ColorAnimation { duration: Orvane.Style.animationDurations.sheetAction }
            }
        }
    }
}
