// The library's text: typography from one `ds4.text` entry, Roboto, fixed line height,
// plain text that wraps, an optional click action.
import QtQuick
import Orvane as Orvane

Text {
    id: text

    property var aStyle: Orvane.Style.ds4.text.body.MRegular
    property var accessiblePrefix: ""
    property var action: function () {}
    readonly property bool enabled: true
    property bool hasElide: false
    property bool isClickable: false
    property bool isEnabled: true

    color: Orvane.Style.ds4.figure.base
    font.family: Orvane.Style.robotoRegular.name
    font.pixelSize: aStyle.size
    font.weight: aStyle.weight
    font.capitalization: aStyle.uppercase ? Font.AllUppercase : Font.MixedCase
    lineHeight: aStyle.height
    lineHeightMode: Text.FixedHeight
    height: contentHeight
    horizontalAlignment: Text.AlignLeft
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.Wrap
    elide: hasElide ? Text.ElideRight : Text.ElideNone
    textFormat: Text.PlainText
    opacity: isEnabled ? 1 : Orvane.Style.disabledOpacity
    objectName: accessiblePrefix + "_text"

    // A screen reader reads the text itself, once: as its name, with no description repeating it.
    Accessible.role: Accessible.Paragraph
    Accessible.name: text.text
    Accessible.ignored: text.text === "" || !visible
    Accessible.onPressAction: {
        if (isClickable)
            clickableArea.clicked(null);
    }

    onHoveredLinkChanged: infoArea.visible = hoveredLink !== ""

    // A Connections object, so that a user's own onLinkActivated handler runs as well.
    Connections {
        target: text

        // Only web and mail addresses go to the system; anything else (anchors starting with "#"
        // included) is left to the user's own handler.
        function onLinkActivated(link) {
            if (/^(https?:\/\/|mailto:)/i.test(link.trim()))
                Qt.openUrlExternally(link.trim());
        }
    }

    Orvane.MouseArea {
        id: infoArea

        objectName: "infoArea"
        acceptedButtons: Qt.NoButton
        visible: false
    }

    Orvane.MouseArea {
        id: clickableArea

        visible: text.isClickable
        onClicked: text.action()
    }
}
