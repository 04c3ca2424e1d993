// One device of a multiple-choice list: its picture, name and subtitle, its status icons, and a
// round mark at the right that shows whether it is chosen. A click emits `clicked`; the host
// sets `isChecked`.
import QtQuick
import Orvane as Orvane
import Orvane.Atoms as OrvaneAtoms
import Orvane.Components as OrvaneComponents

OrvaneComponents.OrvaneComponent {
    id: deviceSelectionMulti

    property int buttonIconStateBehavior: Orvane.Style.ds4.stateBehavior.INHERITED
    property url defaultImage
    // Carried for the host; nothing shows it.
    property string description: ""
    property int deviceState: Orvane.Style.ds4.deviceState.DEFAULT
    property alias image: picture
    property bool isChecked: false
    property var statusIcons: []
    property string subtitle: ""
    property string title: ""

    __version__: 4.18
    width: parent.width
    height: Math.max(content.height, picture.height) + 24
    // Hover only, never selection: the base's background rule does not apply.
    color: isHovered ? Orvane.Style.ds4.bg.high : Orvane.Style.ds4.bg.highest

    Orvane.Image {
        id: picture

        x: 16
        y: 12
        imageSize: Orvane.Style.ds4.imageSize.SM
        defaultSource: deviceSelectionMulti.defaultImage
        isEnabled: deviceSelectionMulti.isEnabled
        accessiblePrefix: deviceSelectionMulti.accessiblePrefix
    }

    Column {
        id: content

        anchors.left: picture.right
        anchors.leftMargin: 16
        anchors.right: mark.left
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        Column {
            width: content.width

            Orvane.Text {
                width: parent.width
                text: deviceSelectionMulti.title
                visible: text !== ""
                hasElide: true
                isEnabled: deviceSelectionMulti.isEnabled
                accessiblePrefix: deviceSelectionMulti.accessiblePrefix + "_name"
            }

            Orvane.Text {
                width: parent.width
                text: deviceSelectionMulti.subtitle
                visible: text !== ""
                color: deviceSelectionMulti.status === Orvane.Style.ds4.status.WARNING ? Orvane.Style.ds4.figure.warningContrast : Orvane.Style.ds4.figure.secondary
                isEnabled: deviceSelectionMulti.isEnabled
                accessiblePrefix: deviceSelectionMulti.accessiblePrefix + "_subtitle"
            }
        }

        Column {
            width: content.width

            // An empty list counts as set: the row is then shown, empty.
            OrvaneAtoms.AtomStatusIcons {
                model: deviceSelectionMulti.statusIcons
                visible: deviceSelectionMulti.deviceState === Orvane.Style.ds4.deviceState.DEFAULT
                         && deviceSelectionMulti.statusIcons !== null && deviceSelectionMulti.statusIcons !== undefined
                isEnabled: deviceSelectionMulti.isEnabled
                accessiblePrefix: deviceSelectionMulti.accessiblePrefix
            }

            // The line of a device state's own text; no state sets one yet, so it stays hidden.
            Orvane.Text {
                readonly property var textConfig: ({ text: "", color: Orvane.Style.ds4.figure.base })

                width: parent.width
                text: textConfig.text
                color: textConfig.color
                visible: text !== ""
                isEnabled: deviceSelectionMulti.isEnabled
                accessiblePrefix: deviceSelectionMulti.accessiblePrefix + "_state"
            }
        }
    }

    Orvane.Icon {
        id: mark

        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        iconSize: Orvane.Style.ds4.iconSize.M
        source: deviceSelectionMulti.isChecked ? Orvane.Style.multicolorIcons.Check.M : Orvane.Style.icons.Circle.M
        // The multicolour check keeps its own colours; the empty circle takes the muted one.
        color: deviceSelectionMulti.isChecked ? Orvane.Style.ds4.figure.transparent : Orvane.Style.ds4.figure.nonessential
        isEnabled: Orvane.Style.ds4.stateBehavior.checkIsEnabled(deviceSelectionMulti.isEnabled, deviceSelectionMulti.buttonIconStateBehavior)
        accessiblePrefix: deviceSelectionMulti.accessiblePrefix + "_checkbox"
    }
}
