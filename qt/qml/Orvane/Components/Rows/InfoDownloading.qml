// An information row for a download: a title over a subtitle and a small action button that
// reports its click. The row shows no progress of its own: its user tells the state through the
// subtitle's text and colour and picks the button's look from the mini-button presets.
import QtQuick
import Orvane as Orvane
import Orvane.Atoms as OrvaneAtoms
import Orvane.Components as OrvaneComponents
import Orvane.Controls as OrvaneControls

OrvaneComponents.OrvaneComponent {
    id: infoDownloading

    property alias title: texts.title
    property alias subtitle: texts.subtitle
    property alias subtitleColor: texts.subtitleColor
    property var styleButton: Orvane.Style.ds4.buttonMini.search

    signal clickedButton

    __version__: 4.19
    interactive: false
    width: parent ? parent.width : 0
    height: texts.implicitHeight + 24

    OrvaneAtoms.AtomTitle {
        id: texts

        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: button.left
        anchors.rightMargin: 16
        anchors.top: parent.top
        anchors.topMargin: 12
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        accessiblePrefix: infoDownloading.accessiblePrefix + "_text"
    }

    OrvaneControls.ButtonMini {
        id: button

        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        style: infoDownloading.styleButton
        accessiblePrefix: infoDownloading.accessiblePrefix + "_button"
        onClicked: infoDownloading.clickedButton()
    }
}
