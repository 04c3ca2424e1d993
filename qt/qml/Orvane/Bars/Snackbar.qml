// Notice card: a title over a subtitle at the left, an optional small picture and a close button
// at the right. The card is as high as its content needs (never less than the picture's 40 plus
// 24), and the texts reach as far right as the picture or the close button leaves room.
import QtQuick
import Orvane as Orvane
import Orvane.Components as OrvaneComponents
import Orvane.Controls as OrvaneControls

OrvaneComponents.OrvaneComponent {
    id: snackbar

    property string title: ""
    property string subtitle: ""
    property color titleColor: {
        switch (status) {
        case Orvane.Style.ds4.status.POSITIVE:
            return Orvane.Style.ds4.figure.positiveContrast;
        case Orvane.Style.ds4.status.WARNING:
            return Orvane.Style.ds4.figure.warningContrast;
        case Orvane.Style.ds4.status.ATTENTION:
            return Orvane.Style.ds4.figure.attention;
        default:
            return Orvane.Style.ds4.figure.contrast;
        }
    }
    property color subtitleColor: Orvane.Style.ds4.figure.contrast
    property url image
    property url defaultImage
    property url placeholder
    property color placeholderColor: Orvane.Style.ds4.figure.disabled
    // The plate behind the placeholder icon. Declaring it replaces the base's hover and
    // selection colour, which a card does not have.
    property color backgroundColor: Orvane.Style.ds4.bg.high
    property color crossIconColor: Orvane.Style.ds4.figure.interactive
    property bool isCrossIconHidden: false

    signal crossButtonClicked

    __version__: 4.16
    color: Orvane.Style.ds4.figure.inverted
    radius: 8
    width: parent ? parent.width : 0
    height: Math.max(image.height, content.height) + 24

    // The ids `title`, `subtitle` and `image` name the child items; the card's properties of
    // those names are read through `snackbar`.
    Column {
        id: content

        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: {
            if (image.isReady)
                return image.left;
            return crossButtonIcon.visible ? crossButtonIcon.left : parent.right;
        }
        anchors.rightMargin: image.isReady || crossButtonIcon.visible ? 12 : 16
        anchors.verticalCenter: parent.verticalCenter

        Orvane.Text {
            id: title

            width: parent.width
            height: implicitHeight
            aStyle: Orvane.Style.ds4.text.body.MBold
            color: snackbar.titleColor
            text: snackbar.title
            hasElide: true
            maximumLineCount: 3
            visible: text !== ""
            accessiblePrefix: snackbar.accessiblePrefix + "_title"
        }

        Orvane.Text {
            id: subtitle

            width: parent.width
            height: implicitHeight
            aStyle: Orvane.Style.ds4.text.body.MRegular
            color: snackbar.subtitleColor
            text: snackbar.subtitle
            hasElide: true
            maximumLineCount: 3
            visible: text !== ""
            accessiblePrefix: snackbar.accessiblePrefix + "_subtitle"
        }
    }

    Orvane.Image {
        id: image

        anchors.right: crossButtonIcon.visible ? crossButtonIcon.left : parent.right
        anchors.rightMargin: crossButtonIcon.visible ? 12 : 16
        anchors.verticalCenter: parent.verticalCenter
        imageSize: Orvane.Style.ds4.imageSize.S
        radius: 4
        source: snackbar.image
        defaultSource: snackbar.defaultImage
        placeholder: snackbar.placeholder
        placeholderColor: snackbar.placeholderColor
        backgroundColor: snackbar.backgroundColor
        accessiblePrefix: snackbar.accessiblePrefix
    }

    OrvaneControls.ButtonIcon {
        id: crossButtonIcon

        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        source: Orvane.Style.icons.Cross.S
        color: snackbar.crossIconColor
        visible: !snackbar.isCrossIconHidden
        accessiblePrefix: snackbar.accessiblePrefix + "_close"
        onClicked: snackbar.crossButtonClicked()
    }
}
