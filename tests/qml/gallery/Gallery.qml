// A window that shows the base items of the component library, for people to look at and for
// the pixel check under a real X server.
import QtQuick
import QtQuick.Effects
import Orvane as Orvane

GalleryWindow {
    id: window

    readonly property var iconNames: Object.keys(ui.icons)
    readonly property var accents: [ui.ds4.figure.base, ui.ds4.figure.interactive, ui.ds4.figure.attention,
                                    ui.ds4.figure.warningContrast, ui.ds4.special.human]

    title: "Orvane gallery"

    Row {
        x: 24
        y: 24
        spacing: 32

        Column {
            width: 600
            spacing: 12

            Caption { text: "Icons, medium (recoloured)" }
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: window.iconNames.filter(name => ui.icons[name].M && name !== "TimelineCursor")
                    Orvane.Icon {
                        required property string modelData
                        required property int index
                        source: ui.icons[modelData].M
                        iconSize: ui.ds4.iconSize.M
                        color: window.accents[Math.floor(index / 16) % window.accents.length]
                    }
                }
            }

            Caption { text: "Icons, small" }
            Flow {
                width: parent.width
                spacing: 10
                Repeater {
                    model: window.iconNames.filter(name => ui.icons[name].S && !name.endsWith("Arrow"))
                    Orvane.Icon {
                        required property string modelData
                        source: ui.icons[modelData].S
                        iconSize: modelData === "Stat" ? "12x12" : (modelData === "VideoOff" ? "16x14" : ui.ds4.iconSize.S)
                        color: ui.ds4.figure.base
                    }
                }
            }

            Caption { text: "Own colours, illustrations, plain pictures" }
            Row {
                spacing: 16
                Orvane.Icon { source: ui.multicolorIcons.Check.S; color: ui.ds4.figure.transparent; anchors.verticalCenter: parent.verticalCenter }
                Orvane.Icon {
                    objectName: "ownColourIcon"
                    source: ui.multicolorIcons.Check.M
                    color: ui.ds4.figure.transparent
                    anchors.verticalCenter: parent.verticalCenter
                }
                Repeater {
                    model: ["Ok", "Error", "Warning"]
                    Orvane.Icon {
                        required property string modelData
                        source: ui.multicolorIcons[modelData].L
                        color: ui.ds4.figure.transparent
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                Image { source: ui.icons.TimelineCursor.M }
                Image { source: ui.icons.leftArrow.S; anchors.verticalCenter: parent.verticalCenter }
                Image { source: ui.icons.rightArrow.S; anchors.verticalCenter: parent.verticalCenter }
                Orvane.Icon {
                    objectName: "recolouredCutOut"
                    source: ui.icons.InputCross.M
                    color: ui.ds4.figure.interactive
                    anchors.verticalCenter: parent.verticalCenter
                }
                Orvane.Icon {
                    objectName: "recolouredIcon"
                    source: ui.icons.Stop.M
                    iconSize: ui.ds4.iconSize.L
                    color: ui.ds4.figure.attention
                    anchors.verticalCenter: parent.verticalCenter
                }
                // A grey picture brightened to white before it is tinted: it takes the full colour.
                Item {
                    objectName: "brightenedPicture"
                    width: 24
                    height: 48
                    anchors.verticalCenter: parent.verticalCenter
                    Image {
                        id: greyPicture
                        anchors.fill: parent
                        source: ui.icons.leftArrow.S
                        sourceSize: Qt.size(24, 48)
                        visible: false
                    }
                    MultiEffect {
                        anchors.fill: parent
                        source: greyPicture
                        brightness: 1.0
                        colorization: 1.0
                        colorizationColor: ui.ds4.figure.attention
                    }
                }
            }
            Flow {
                width: parent.width
                spacing: 12
                Repeater {
                    model: Object.keys(ui.illustrations)
                    Orvane.Icon {
                        required property string modelData
                        required property int index
                        source: ui.illustrations[modelData].XL
                        iconSize: ui.ds4.iconSize.XL
                        color: [ui.ds4.figure.base, ui.ds4.figure.nonessential, ui.ds4.figure.attention][index % 3]
                    }
                }
            }
        }

        Column {
            width: 300
            spacing: 12

            Caption { text: "Text styles" }
            Repeater {
                model: ["title.MBold", "title.SBold", "title.XSRegular", "body.LBold", "body.MRegular",
                        "body.SRegular", "button.SBold", "special.BadgeRegular", "special.SectionCaps"]
                Orvane.Text {
                    required property string modelData
                    readonly property var parts: modelData.split(".")
                    text: modelData
                    aStyle: ui.ds4.text[parts[0]][parts[1]]
                }
            }
            Orvane.Text { text: "Disabled text"; isEnabled: false }

            Caption { text: "Spinners" }
            Row {
                spacing: 16
                Orvane.Spinner { size: ui.ds4.spinnerSize.S; anchors.verticalCenter: parent.verticalCenter }
                Orvane.Spinner { size: ui.ds4.spinnerSize.M; anchors.verticalCenter: parent.verticalCenter }
                Orvane.Spinner { size: ui.ds4.spinnerSize.L; anchors.verticalCenter: parent.verticalCenter }
                Orvane.Spinner {
                    size: ui.ds4.spinnerSize.L
                    anchors.verticalCenter: parent.verticalCenter
                    Component.onCompleted: finalize()
                }
            }

            Caption { text: "Scroll view" }
            Orvane.ScrollView {
                width: 300
                height: 160
                Repeater {
                    model: 12
                    Rectangle {
                        required property int index
                        width: parent.width
                        height: 32
                        color: index % 2 ? ui.ds4.bg.high : ui.ds4.bg.highest
                        Orvane.Text { x: 12; anchors.verticalCenter: parent.verticalCenter; text: "Row " + (index + 1) }
                    }
                }
                Component.onCompleted: scrollBar.scrollTo(96)
            }
        }

        Column {
            width: 280
            spacing: 12

            Caption { text: "Images" }
            Row {
                spacing: 12
                Rectangle {
                    width: 128
                    height: 128
                    color: window.color
                    Orvane.Image {
                        objectName: "roundedImage"
                        source: "qrc:/gallery/landscape.png"
                        radius: 32
                    }
                }
                Orvane.Image {
                    source: "qrc:/qt/qml/Orvane/graphics/missing.png"
                    defaultSource: ui.deviceImages.DOME.WHITE.Large
                    backgroundColor: ui.ds4.bg.high
                    radius: ui.rounding
                }
            }
            Row {
                spacing: 12
                Orvane.Image { imageSize: ui.ds4.imageSize.M; placeholder: ui.icons.Photo.M; radius: ui.rounding }
                Orvane.Image { imageSize: ui.ds4.imageSize.M; source: "qrc:/gallery/landscape.png"; radius: 40 }
                Orvane.Image { imageSize: ui.ds4.imageSize.S; placeholder: ui.icons.User.M; radius: 20 }
            }
            Row {
                spacing: 8
                Repeater {
                    model: ["BULLET", "TURRET", "CUBE", "PTZ"]
                    Orvane.Image {
                        required property string modelData
                        imageSize: ui.ds4.imageSize.SM
                        source: ui.deviceImages[modelData].BLACK.Medium
                        backgroundColor: "transparent"
                    }
                }
            }

            Caption { text: "Corners mask, caret" }
            Rectangle {
                width: 200
                height: 60
                color: ui.ds4.figure.interactive
                Orvane.CornersMask {}
            }
            Rectangle {
                width: 200
                height: 40
                color: ui.ds4.bg.highest
                TextInput {
                    anchors.fill: parent
                    anchors.margins: 8
                    text: "Caret"
                    color: ui.ds4.figure.base
                    font.family: roboto.name
                    font.pixelSize: 16
                    focus: true
                    cursorPosition: 5
                    cursorDelegate: Orvane.Cursor {}
                }
            }
        }
    }
}
