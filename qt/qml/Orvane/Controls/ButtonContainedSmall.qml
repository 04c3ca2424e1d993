// A compact filled button 56 high with an icon, a label or both, coloured by `status`. Hover
// darkens the default plate and dims the content; the plate itself is never dimmed.
import QtQuick
import QtQuick.Layouts
import Orvane as Orvane
import Orvane.Controls as OrvaneControls

OrvaneControls.ButtonBase {
    id: button

    property string text
    property url icon
    readonly property bool isHovered: mouseArea.isHovered
    readonly property bool isPressed: mouseArea.isHeld

    // Codes without colours of their own are drawn as DEFAULT.
    function getButtonColor() {
        switch (status) {
        case Orvane.Style.ds4.status.ATTENTION:
            return Orvane.Style.ds4.figure.attention;
        case Orvane.Style.ds4.status.SECONDARY:
            return Orvane.Style.ds4.bg.lowest;
        case Orvane.Style.ds4.status.TRANSLUCENT:
            return Orvane.Style.ds4.bg.overlay;
        default:
            return isHovered ? Orvane.Style.ds4.bg.lowest : Orvane.Style.ds4.bg.highest;
        }
    }

    function getTextColor() {
        switch (status) {
        case Orvane.Style.ds4.status.ATTENTION:
            return Orvane.Style.ds4.figure.inverted;
        case Orvane.Style.ds4.status.SECONDARY:
        case Orvane.Style.ds4.status.TRANSLUCENT:
            return Orvane.Style.ds4.special.white;
        default:
            return Orvane.Style.ds4.figure.contrast;
        }
    }

    __version__: 4.17
    accessibleName: text
    activationEvent: true
    focusRadius: 16
    width: layout.width
    height: layout.height

    Rectangle {
        anchors.fill: parent
        color: button.getButtonColor()
        radius: 16
        objectName: button.accessiblePrefix + "_button_contained_small_area"

        RowLayout {
            id: layout

            readonly property int sideMargin: 16

            objectName: "layout"
            width: implicitWidth
            height: 56
            spacing: 8
            opacity: mouseArea.contentOpacity

            Item {
                id: bIcon

                Layout.fillHeight: true
                Layout.fillWidth: true
                Layout.leftMargin: visible ? layout.sideMargin : 0
                Layout.rightMargin: bText.visible ? 0 : layout.sideMargin
                Layout.minimumWidth: visible ? layout.height - 2 * layout.sideMargin : -1
                visible: button.icon.toString() !== ""

                Orvane.Icon {
                    anchors.centerIn: parent
                    iconSize: Orvane.Style.ds4.iconSize.M
                    color: button.getTextColor()
                    source: button.icon
                    accessiblePrefix: button.accessiblePrefix + "_button_contained_small"
                }
            }

            Orvane.Text {
                id: bText

                Layout.fillHeight: true
                Layout.fillWidth: true
                Layout.leftMargin: bIcon.visible ? 0 : layout.sideMargin
                Layout.rightMargin: visible ? layout.sideMargin : 0
                Layout.minimumWidth: visible ? layout.height - 2 * layout.sideMargin : -1
                visible: button.text !== ""
                aStyle: Orvane.Style.ds4.text.button.SBold
                color: button.getTextColor()
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.NoWrap
                text: button.text
                accessiblePrefix: button.accessiblePrefix + "_button_contained_small"
            }
        }
    }

    OrvaneControls.ButtonArea {
        id: mouseArea

        control: button
        relaysEvents: true
        hoverOpacity: Orvane.Style.hoveredOpacity
        acceptedButtons: Qt.LeftButton | Qt.RightButton
    }
}
