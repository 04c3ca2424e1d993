// Caption at the left with a text button at the right; only the button takes the pointer.
import QtQuick
import Orvane as Orvane
import Orvane.Components as OrvaneComponents
import Orvane.Objects as OrvaneObjects

OrvaneComponents.OrvaneComponent {
    id: titleLeftAlignButton

    property string buttonText: ""
    property bool hasBackground: true
    property string text: ""

    signal buttonClicked

    __version__: 4.17
    color: hasBackground ? Orvane.Style.ds4.bg.high : Orvane.Style.ds4.figure.transparent
    interactive: false
    width: parent ? parent.width : 0
    height: Math.max(caption.height, button.height) + 8

    Orvane.Text {
        id: caption

        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: button.left
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: titleLeftAlignButton.text
        color: Orvane.Style.ds4.figure.secondary
        hasElide: true
        isEnabled: titleLeftAlignButton.isEnabled
        accessiblePrefix: titleLeftAlignButton.accessiblePrefix + "_title"
    }

    OrvaneObjects.ButtonSelect {
        id: button

        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: titleLeftAlignButton.buttonText
        hasElide: true
        isEnabled: titleLeftAlignButton.isEnabled
        accessiblePrefix: titleLeftAlignButton.accessiblePrefix + "_button"
        onClicked: titleLeftAlignButton.buttonClicked()
    }
}
