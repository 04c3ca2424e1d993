// The card above the timeline's ruler while the pointer rests over an activity bar: the bar's
// kind (told by the colour the timeline view item paints it in), a thumbnail of the moment under
// the pointer and its time. The host feeds the properties, places the card and shows it.
import QtQuick
import QtQuick.Effects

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

    // The bar colours of the timeline view item. Video-off bars have no entry; continuous
    // recording shows the plain video icon, not the one its bar carries.
    readonly property var kinds: [
        { color: "#03a9f4", icon: "qrc:/qt/qml/Orvane/graphics/icons/User-S.svg", textKey: "human_detector_filter" },
        { color: "#5ae4aa", icon: "qrc:/qt/qml/Orvane/graphics/icons/MotionVideo-S.svg", textKey: "motion_detector_filter" },
        { color: "#adf75e", icon: "qrc:/qt/qml/Orvane/graphics/icons/Vehicle-S.svg", textKey: "vehicle_detector_filter" },
        { color: "#a280ff", icon: "qrc:/qt/qml/Orvane/graphics/icons/Pet-S.svg", textKey: "animal_detector_filter" },
        { color: "#f8df52", icon: "qrc:/qt/qml/Orvane/graphics/icons/ScenarioVideo-S.svg", textKey: "scenario_detector_filter" },
        { color: "#adadad", icon: "qrc:/qt/qml/Orvane/graphics/icons/Video-S.svg", textKey: "permanent_record_filter" },
        { color: "#5de6ff", icon: "qrc:/qt/qml/Orvane/graphics/icons/BellSound-S.svg", textKey: "doorbell_butt_press_filter" }
    ]
    readonly property var kind: kinds.find(entry => entry.color === activityColor)

    width: 8 + Math.max(imageSize.width, timeText.contentWidth)
    height: 44 + imageSize.height
    color: ui.ds4.figure.inverted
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
        colorizationColor: ui.ds4.figure.contrast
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
        color: ui.ds4.figure.contrast
        font.family: roboto.name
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
        color: ui.ds4.figure.contrast
        font.family: roboto.name
        font.pixelSize: 9
        lineHeight: 12
        lineHeightMode: Text.FixedHeight
    }
}
