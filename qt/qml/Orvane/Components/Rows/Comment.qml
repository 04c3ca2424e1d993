// Explanatory text between or under other rows: an optional small icon, a bold title, the
// comment text and a link line, coloured by status; transparent, and 0 high while hidden.
import QtQuick
import Orvane as Orvane
import Orvane.Components as OrvaneComponents

OrvaneComponents.OrvaneComponent {
    id: comment

    property url icon
    property var linkClickedCallback: function (link) {}
    property string linkHref: ""
    property string linkText: ""
    readonly property var statusColor: status === Orvane.Style.ds4.status.ATTENTION ? Orvane.Style.ds4.figure.attention
                                                                         : Orvane.Style.ds4.figure.secondary
    readonly property var statusColorTitle: status === Orvane.Style.ds4.status.ATTENTION ? Orvane.Style.ds4.figure.attention
                                                                              : Orvane.Style.ds4.figure.base
    property string text: ""
    property var textFormat: Text.PlainText
    property string title: ""

    // `value` as rich text that shows it literally.
    function escaped(value) {
        return value.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
    }

    __version__: 4.17
    backgroundColor: Orvane.Style.ds4.figure.transparent
    interactive: false
    width: parent.width === 0 ? 300 : parent.width
    height: visible ? lineColumn.height + 8 : 0

    Orvane.Icon {
        id: commentIcon

        anchors.left: parent.left
        anchors.top: parent.top
        anchors.topMargin: 6
        source: comment.icon
        visible: source.toString() !== ""
        iconSize: Orvane.Style.ds4.iconSize.S
        color: comment.statusColor
        accessiblePrefix: comment.accessiblePrefix + "_comment"
    }

    // The lines leave the icon's width free at their right end also without an icon.
    Column {
        id: lineColumn

        readonly property real lineWidth: width - commentIcon.width

        anchors.left: commentIcon.visible ? commentIcon.right : parent.left
        anchors.leftMargin: commentIcon.visible ? 8 : 0
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter

        Orvane.Text {
            width: lineColumn.lineWidth
            text: comment.title
            aStyle: Orvane.Style.ds4.text.body.LBold
            color: comment.statusColorTitle
            visible: comment.title !== ""
            accessiblePrefix: comment.accessiblePrefix + "_comment_title"
        }

        Orvane.Text {
            width: lineColumn.lineWidth
            text: comment.text
            textFormat: comment.textFormat
            color: comment.statusColor
            accessiblePrefix: comment.accessiblePrefix + "_comment"
        }

        Orvane.Text {
            width: lineColumn.lineWidth
            // The host's texts are escaped: they stay one link, shown as written.
            text: "<a href=\"" + comment.escaped(comment.linkHref) + "\" style=\"text-decoration:none; color:"
                  + Orvane.Style.ds4.figure.interactive + "\">" + comment.escaped(comment.linkText) + "</a>"
            textFormat: Text.RichText
            visible: comment.linkHref !== "" && comment.linkText !== ""
            accessiblePrefix: comment.accessiblePrefix + "_comment_link"
            onLinkActivated: link => comment.linkClickedCallback(link)
        }
    }
}
