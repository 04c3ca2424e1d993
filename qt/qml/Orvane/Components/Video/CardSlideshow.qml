// A 310 × 176 card: an icon at the top left, a title of up to two lines over a one-line subtitle
// at the bottom, and a settings button at the top right that shows while the pointer is over the
// card. A click on the card emits `clicked`, one on the button `clickSettingButton`.
import QtQuick
import Orvane as Orvane
import Orvane.Controls as OrvaneControls
import Orvane.Components as OrvaneComponents

OrvaneComponents.OrvaneComponent {
    id: cardSlideshow

    property url icon
    property string subtitle: ""
    property string title: ""

    signal clickSettingButton

    __version__: 4.19
    width: 310
    height: 176
    radius: Orvane.Style.rounding
    hasHover: true

    // The parts never dim: they are not tied to the card's isEnabled.
    Item {
        anchors.fill: parent
        anchors.margins: 16

        Orvane.Icon {
            anchors.left: parent.left
            anchors.top: parent.top
            source: cardSlideshow.icon
            iconSize: Orvane.Style.ds4.iconSize.M
            color: Orvane.Style.ds4.figure.secondary
            accessiblePrefix: cardSlideshow.accessiblePrefix + "_icon"
        }

        // Takes no hover, so the card stays hovered while the pointer is over it.
        OrvaneControls.ButtonIcon {
            anchors.right: parent.right
            anchors.top: parent.top
            source: Orvane.Style.icons.Settings.M
            color: Orvane.Style.ds3.figure.interactive
            visible: cardSlideshow.isHovered
            accessiblePrefix: cardSlideshow.accessiblePrefix + "_settings_icon"
            onClicked: cardSlideshow.clickSettingButton()
        }

        // One or two lines high, it grows upwards from above the subtitle.
        Orvane.Text {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: subtitleText.top
            anchors.bottomMargin: 8
            height: implicitHeight
            text: cardSlideshow.title
            aStyle: Orvane.Style.ds4.text.body.LBold
            maximumLineCount: 2
            hasElide: true
            accessiblePrefix: cardSlideshow.accessiblePrefix + "_title"
        }

        Orvane.Text {
            id: subtitleText

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            text: cardSlideshow.subtitle
            color: Orvane.Style.ds3.figure.secondary
            aStyle: Orvane.Style.ds4.text.body.SRegular
            maximumLineCount: 1
            hasElide: true
            accessiblePrefix: cardSlideshow.accessiblePrefix + "_subtitle"
        }
    }
}
