// A window that shows the base items of the component library, for people to look at and for
// the pixel check under a real X server.
import QtQuick
import QtQuick.Effects
import Orvane as Orvane

GalleryWindow {
    id: window

    readonly property var iconNames: Object.keys(Orvane.Style.icons)
    readonly property var accents: [Orvane.Style.ds4.figure.base, Orvane.Style.ds4.figure.interactive, Orvane.Style.ds4.figure.attention,
                                    Orvane.Style.ds4.figure.warningContrast, Orvane.Style.ds4.special.human]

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
                    model: window.iconNames.filter(name => Orvane.Style.icons[name].M && name !== "TimelineCursor")
                    Orvane.Icon {
                        required property string modelData
                        required property int index
                        source: Orvane.Style.icons[modelData].M
                        iconSize: Orvane.Style.ds4.iconSize.M
                        color: window.accents[Math.floor(index / 16) % window.accents.length]
                    }
                }
            }

            Caption { text: "Icons, small" }
            Flow {
                width: parent.width
                spacing: 10
                Repeater {
                    model: window.iconNames.filter(name => Orvane.Style.icons[name].S && !name.endsWith("Arrow"))
                    Orvane.Icon {
                        required property string modelData
                        source: Orvane.Style.icons[modelData].S
                        iconSize: modelData === "Stat" ? "12x12" : (modelData === "VideoOff" ? "16x14" : Orvane.Style.ds4.iconSize.S)
                        color: Orvane.Style.ds4.figure.base
                    }
                }
            }

            Caption { text: "Own colours, illustrations, plain pictures" }
            Row {
                spacing: 16
                Orvane.Icon { source: Orvane.Style.multicolorIcons.Check.S; color: Orvane.Style.ds4.figure.transparent; anchors.verticalCenter: parent.verticalCenter }
                Orvane.Icon {
                    objectName: "ownColourIcon"
                    source: Orvane.Style.multicolorIcons.Check.M
                    color: Orvane.Style.ds4.figure.transparent
                    anchors.verticalCenter: parent.verticalCenter
                }
                Repeater {
                    model: ["Ok", "Error", "Warning"]
                    Orvane.Icon {
                        required property string modelData
                        source: Orvane.Style.multicolorIcons[modelData].L
                        color: Orvane.Style.ds4.figure.transparent
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                Image { source: Orvane.Style.icons.TimelineCursor.M }
                Image { source: Orvane.Style.icons.leftArrow.S; anchors.verticalCenter: parent.verticalCenter }
                Image { source: Orvane.Style.icons.rightArrow.S; anchors.verticalCenter: parent.verticalCenter }
                Orvane.Icon {
                    objectName: "recolouredCutOut"
                    source: Orvane.Style.icons.InputCross.M
                    color: Orvane.Style.ds4.figure.interactive
                    anchors.verticalCenter: parent.verticalCenter
                }
                Orvane.Icon {
                    objectName: "recolouredIcon"
                    source: Orvane.Style.icons.Stop.M
                    iconSize: Orvane.Style.ds4.iconSize.L
                    color: Orvane.Style.ds4.figure.attention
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
                        source: Orvane.Style.icons.leftArrow.S
                        sourceSize: Qt.size(24, 48)
                        visible: false
                    }
                    MultiEffect {
                        anchors.fill: parent
                        source: greyPicture
                        brightness: 1.0
                        colorization: 1.0
                        colorizationColor: Orvane.Style.ds4.figure.attention
                    }
                }
            }
            Flow {
                width: parent.width
                spacing: 12
                Repeater {
                    model: Object.keys(Orvane.Style.illustrations)
                    Orvane.Icon {
                        required property string modelData
                        required property int index
                        source: Orvane.Style.illustrations[modelData].XL
                        iconSize: Orvane.Style.ds4.iconSize.XL
                        color: [Orvane.Style.ds4.figure.base, Orvane.Style.ds4.figure.nonessential, Orvane.Style.ds4.figure.attention][index % 3]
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
                    aStyle: Orvane.Style.ds4.text[parts[0]][parts[1]]
                }
            }
            Orvane.Text { text: "Disabled text"; isEnabled: false }

            Caption { text: "Spinners" }
            Row {
                spacing: 16
                Orvane.Spinner { size: Orvane.Style.ds4.spinnerSize.S; anchors.verticalCenter: parent.verticalCenter }
                Orvane.Spinner { size: Orvane.Style.ds4.spinnerSize.M; anchors.verticalCenter: parent.verticalCenter }
                Orvane.Spinner { size: Orvane.Style.ds4.spinnerSize.L; anchors.verticalCenter: parent.verticalCenter }
                Orvane.Spinner {
                    size: Orvane.Style.ds4.spinnerSize.L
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
                        color: index % 2 ? Orvane.Style.ds4.bg.high : Orvane.Style.ds4.bg.highest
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
                    defaultSource: Orvane.Style.deviceImages.DOME.WHITE.Large
                    backgroundColor: Orvane.Style.ds4.bg.high
                    radius: Orvane.Style.rounding
                }
            }
            Row {
                spacing: 12
                Orvane.Image { imageSize: Orvane.Style.ds4.imageSize.M; placeholder: Orvane.Style.icons.Photo.M; radius: Orvane.Style.rounding }
                Orvane.Image { imageSize: Orvane.Style.ds4.imageSize.M; source: "qrc:/gallery/landscape.png"; radius: 40 }
                Orvane.Image { imageSize: Orvane.Style.ds4.imageSize.S; placeholder: Orvane.Style.icons.User.M; radius: 20 }
            }
            Row {
                spacing: 8
                Repeater {
                    model: ["BULLET", "TURRET", "CUBE", "PTZ"]
                    Orvane.Image {
                        required property string modelData
                        imageSize: Orvane.Style.ds4.imageSize.SM
                        source: Orvane.Style.deviceImages[modelData].BLACK.Medium
                        backgroundColor: "transparent"
                    }
                }
            }

            Caption { text: "Corners mask, caret" }
            Rectangle {
                width: 200
                height: 60
                color: Orvane.Style.ds4.figure.interactive
                Orvane.CornersMask {}
            }
            Rectangle {
                width: 200
                height: 40
                color: Orvane.Style.ds4.bg.highest
                TextInput {
                    anchors.fill: parent
                    anchors.margins: 8
                    text: "Caret"
                    color: Orvane.Style.ds4.figure.base
                    font.family: Orvane.Style.robotoRegular.name
                    font.pixelSize: 16
                    focus: true
                    cursorPosition: 5
                    cursorDelegate: Orvane.Cursor {}
                }
            }
        }
    }
}
