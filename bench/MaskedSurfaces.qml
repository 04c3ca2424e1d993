// The library's masked and effect-drawn surfaces side by side, for the masked-surfaces benchmark:
// a rounded page holding a plate that the benchmark recolours, a button and a coloured icon; a
// rounded section; a plate with a drop shadow.
import QtQuick
import QtQuick.Effects
import QtQuick.Layouts
import Orvane as Orvane
import Orvane.Components as OrvaneComponents
import Orvane.Containers as OrvaneContainers
import Orvane.Controls as OrvaneControls
import Orvane.Screens as OrvaneScreens

Window {
    // What the benchmark changes: the colour of a plate inside the rounded page.
    property alias plateColor: plate.color

    width: 800
    height: 600
    visible: true
    color: "#000000"

    OrvaneScreens.ScreenItem {
        x: 20
        y: 20
        width: 360
        height: 400
        color: Orvane.Style.ds4.bg.base

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 24
            spacing: 24

            Rectangle {
                id: plate

                Layout.fillWidth: true
                Layout.fillHeight: true
                color: Orvane.Style.ds4.figure.interactive
            }

            OrvaneControls.ButtonContained {
                Layout.alignment: Qt.AlignHCenter
                text: "Upload video"
            }

            Orvane.Icon {
                Layout.alignment: Qt.AlignHCenter
                source: Orvane.Style.icons.Settings.M
                iconSize: Orvane.Style.ds4.iconSize.M
                color: Orvane.Style.ds4.figure.interactive
            }
        }
    }

    OrvaneContainers.Section {
        x: 420
        y: 20
        width: 340
        sectionType: Orvane.Style.ds4.section.rounded

        Repeater {
            model: 3

            OrvaneComponents.OrvaneComponent {
                width: parent.width
                height: 48
            }
        }
    }

    Rectangle {
        x: 420
        y: 260
        width: 340
        height: 160
        color: Orvane.Style.ds4.bg.base
        radius: Orvane.Style.rounding
        layer.enabled: true
        layer.effect: MultiEffect {
            shadowEnabled: true
            shadowBlur: 1.0
            shadowVerticalOffset: 1
        }
    }
}
