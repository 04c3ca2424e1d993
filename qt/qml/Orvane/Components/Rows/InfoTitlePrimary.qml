// A title, coloured red for attention, over an optional secondary subtitle and an optional grey
// label badge, with an optional leading icon; display only.
import QtQuick
import Orvane as Orvane
import Orvane.Atoms as OrvaneAtoms
import Orvane.Components as OrvaneComponents

OrvaneComponents.OrvaneComponent {
    id: infoTitlePrimary

    property string badgeText: ""
    property url icon
    property string subtitle: ""
    property string title: ""

    __version__: 4.19
    color: Orvane.Style.ds4.bg.highest
    interactive: false
    width: parent ? parent.width : 0
    // The icon item keeps its 24 pixels while hidden, so the row is never lower than 48.
    height: Math.max(icon.height, content.height) + 24

    Orvane.Icon {
        id: icon

        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        source: infoTitlePrimary.icon
        visible: infoTitlePrimary.icon.toString() !== ""
        iconSize: Orvane.Style.ds4.iconSize.M
        color: Orvane.Style.ds4.figure.base
        isEnabled: infoTitlePrimary.isEnabled
        accessiblePrefix: infoTitlePrimary.accessiblePrefix + "_info_title"
    }

    Column {
        id: content

        anchors.left: icon.visible ? icon.right : parent.left
        anchors.leftMargin: 16
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Column {
            width: content.width

            Orvane.Text {
                width: parent.width
                text: infoTitlePrimary.title
                aStyle: Orvane.Style.ds4.text.body.LRegular
                color: infoTitlePrimary.status === Orvane.Style.ds4.status.ATTENTION ? Orvane.Style.ds4.figure.attention : Orvane.Style.ds4.figure.base
                isEnabled: infoTitlePrimary.isEnabled
                accessiblePrefix: infoTitlePrimary.accessiblePrefix + "_info_title"
            }

            Orvane.Text {
                width: parent.width
                text: infoTitlePrimary.subtitle
                visible: text !== ""
                color: Orvane.Style.ds4.figure.secondary
                isEnabled: infoTitlePrimary.isEnabled
                accessiblePrefix: infoTitlePrimary.accessiblePrefix + "_info_subtitle"
            }
        }

        OrvaneAtoms.BadgeLabelContained {
            id: badgeItem

            text: infoTitlePrimary.badgeText
            status: Orvane.Style.ds4.status.SECONDARY
            isEnabled: infoTitlePrimary.isEnabled
            accessiblePrefix: infoTitlePrimary.accessiblePrefix + "_info"
        }
    }
}
