// The content row of the text buttons: a small icon, a spinner while loading where the button
// has one, and the label. The row is centred in its parent; hidden or empty parts take no room.
import QtQuick
import Orvane as Orvane
import Orvane.Controls as OrvaneControls

Row {
    id: content

    property url icon
    property string text
    property var aStyle
    property color color
    property bool isLoading: false
    property bool hasSpinner: false
    property bool isIconLeft: true
    // The width of the button, from which the label's room follows.
    property real buttonWidth
    property real sideMargins: 16
    property string partPrefix
    property string spinnerPrefix
    readonly property bool iconShown: icon.toString() !== "" && !isLoading
    readonly property real iconWidth: iconShown ? iconItem.width : 0
    // Room taken by the icon and its gap.
    readonly property real iconPart: iconShown ? iconWidth + spacing : 0
    readonly property real naturalTextWidth: label.naturalWidth

    anchors.centerIn: parent
    height: parent.height
    spacing: 8
    layoutDirection: isIconLeft ? Qt.LeftToRight : Qt.RightToLeft

    Orvane.Icon {
        id: iconItem

        anchors.verticalCenter: parent.verticalCenter
        iconSize: Orvane.Style.ds4.iconSize.S
        color: content.color
        source: content.icon
        visible: content.iconShown
        accessiblePrefix: content.partPrefix
    }

    // Made only while it turns: most buttons never load.
    Loader {
        anchors.verticalCenter: parent.verticalCenter
        active: content.hasSpinner && content.isLoading
        // The lint of Qt 6.4 takes this document's ids in a component for unqualified names.
        // qmllint disable unqualified
        sourceComponent: Orvane.Spinner {
            size: Orvane.Style.ds4.spinnerSize.M
            accessiblePrefix: content.spinnerPrefix
        }
        // qmllint enable unqualified
    }

    OrvaneControls.ButtonLabel {
        id: label

        text: content.text
        aStyle: content.aStyle
        color: content.color
        room: content.buttonWidth - 2 * content.sideMargins - content.iconPart
        accessiblePrefix: content.partPrefix
    }
}
