// The card above the timeline's ruler while the pointer rests over an activity bar: the bar's
// kind (told by the colour the timeline view item paints it in), a thumbnail of the moment under
// the pointer and its time. The host feeds the properties, places the card and shows it.
import QtQuick
import QtQuick.Effects
import Orvane as Orvane
import Orvane.internal as OrvaneInternal

Rectangle {
    id: card

    // Colour of the bar under the pointer, as "#rrggbb" in lower case.
    property string activityColor: ""
    property size imageSize
    property string imgSource: ""
    // The pointer is in the host's preview band; for the host, the card does not read it.
    property bool onActivity: false
    property string previewTime: ""
    readonly property var typeImage: kind ? kind.icon : ""
    readonly property var typeName: kind ? qsTrId(kind.textKey) : ""

    // The named kinds of the timeline's kind table, which also gives the view item its colours.
    readonly property var kinds: OrvaneInternal.TimelineKinds.looks.filter(look => look.textKey !== "")
    readonly property var kind: kinds.find(entry => entry.color === activityColor)

    width: 8 + Math.max(imageSize.width, timeText.contentWidth)
    height: 44 + imageSize.height
    color: Orvane.Style.ds4.figure.inverted
    radius: 4

    Image {
        id: image

        // Renders the picture at four times its natural size, so that the mipmapped 16 px
        // icon stays sharp on dense screens.
        function renderSharp() {
            sourceSize = undefined;
            if (sourceSize.width > 0 && sourceSize.height > 0)
                sourceSize = Qt.size(sourceSize.width * 4, sourceSize.height * 4);
        }

        objectName: "kindIcon"
        x: 4
        y: 4
        width: 16
        height: 16
        source: card.typeImage
        fillMode: Image.PreserveAspectFit
        antialiasing: true
        mipmap: true

        onSourceChanged: renderSharp()
        Component.onCompleted: renderSharp()
    }

    MultiEffect {
        objectName: "kindIconEffect"
        anchors.fill: image
        source: image
        antialiasing: true
        brightness: 1.0
        colorization: 1.0
        colorizationColor: Orvane.Style.ds4.figure.contrast
    }

    Text {
        objectName: "kindName"
        anchors.left: parent.left
        anchors.leftMargin: 24
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.top: parent.top
        anchors.topMargin: 6
        height: 12
        text: card.typeName
        color: Orvane.Style.ds4.figure.contrast
        font.family: Orvane.Style.robotoRegular.name
        font.pixelSize: 9
        lineHeight: 12
        lineHeightMode: Text.FixedHeight
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        clip: true
    }

    // The provider answers every request with its newest frame: a cached picture would be stale.
    Image {
        objectName: "thumbnail"
        anchors.centerIn: parent
        width: card.imageSize.width
        height: card.imageSize.height
        source: card.imgSource
        fillMode: Image.PreserveAspectFit
        cache: false
    }

    Text {
        id: timeText

        objectName: "timeText"
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 4
        text: card.previewTime
        color: Orvane.Style.ds4.figure.contrast
        font.family: Orvane.Style.robotoRegular.name
        font.pixelSize: 9
        lineHeight: 12
        lineHeightMode: Text.FixedHeight
    }
}
