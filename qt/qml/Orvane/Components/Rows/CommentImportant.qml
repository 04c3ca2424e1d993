// An emphasised comment on a plate: an icon coloured by status, a bold title and a subtitle;
// at least 54 pixels high.
import QtQuick
import Orvane as Orvane
import Orvane.Components as OrvaneComponents

OrvaneComponents.OrvaneComponent {
    id: commentImportant

    property url icon
    property string subtitle: ""
    property string title: ""

    __version__: 4.8
    color: Orvane.Style.ds4.bg.high
    interactive: false
    width: parent.width
    height: Math.max(Math.max(importantIcon.height, lineColumn.height) + 24, 54)

    // Drawn at the picture's own size.
    Orvane.Icon {
        id: importantIcon

        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.top: parent.top
        anchors.topMargin: 16
        source: commentImportant.icon
        color: {
            const colours = {
                [Orvane.Style.ds4.status.DEFAULT]: Orvane.Style.ds4.figure.secondary,
                [Orvane.Style.ds4.status.ATTENTION]: Orvane.Style.ds4.figure.attention,
                [Orvane.Style.ds4.status.WARNING]: Orvane.Style.ds4.figure.warningContrast
            };
            return colours[commentImportant.status] ?? Orvane.Style.ds4.figure.secondary;
        }
        isEnabled: commentImportant.isEnabled
        accessiblePrefix: commentImportant.accessiblePrefix + "_comment_important"
    }

    Column {
        id: lineColumn

        anchors.left: commentImportant.icon.toString() !== "" ? importantIcon.right : parent.left
        anchors.leftMargin: 16
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter

        Orvane.Text {
            width: lineColumn.width
            text: commentImportant.title
            aStyle: Orvane.Style.ds4.text.body.LBold
            visible: text !== ""
            isEnabled: commentImportant.isEnabled
            accessiblePrefix: commentImportant.accessiblePrefix + "_comment_important_title"
        }

        Orvane.Text {
            width: lineColumn.width
            text: commentImportant.subtitle
            color: Orvane.Style.ds4.figure.secondary
            visible: text !== ""
            isEnabled: commentImportant.isEnabled
            accessiblePrefix: commentImportant.accessiblePrefix + "_comment_important_subtitle"
        }
    }
}
