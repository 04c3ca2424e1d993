// A caption button of the title bar where the system draws none (Windows): a glyph of the
// caption-glyph font on a plate that lightens while the pointer is over it.
import QtQuick
import Orvane as Orvane

Rectangle {
    id: button

    property string accessiblePrefix: ""
    property string label: ""
    property color mainColor: Qt.rgba(0, 0, 0, 1.0)
    property color secondaryColor: Qt.rgba(1.0, 1.0, 1.0, 0.1)
    property int textRenderType: Text.QtRendering

    signal clicked

    width: 46
    height: 32
    color: mouseArea.containsMouse ? secondaryColor : mainColor
    opacity: mouseArea.pressed ? 0.9 : 1.0

    Text {
        anchors.centerIn: parent
        color: "white"
        font.family: Orvane.Style.segoeFluentIconsFonts.name
        font.pixelSize: 10
        renderType: button.textRenderType
        renderTypeQuality: Text.VeryHighRenderTypeQuality
        text: button.label

        objectName: button.accessiblePrefix + "_icon"
        // A glyph of the icon font, no word.
        Accessible.ignored: true
    }

    MouseArea {
        id: mouseArea

        anchors.fill: parent
        enabled: true
        hoverEnabled: true
        onClicked: button.clicked()
    }
}
