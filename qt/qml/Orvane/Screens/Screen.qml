// The top-level frame: fills its parent and lays page frames out in a row, 4 pixels apart and
// 8 from the sides and the bottom, between an optional header and footer.
import QtQuick
import QtQuick.Layouts
import Orvane as Orvane
import Orvane.internal as OrvaneInternal

Rectangle {
    id: screen

    property var accessiblePrefix: ""
    default property alias data: row.data
    property Component footer: null
    property Component header: null

    anchors.fill: parent
    color: Orvane.Style.ds4.bg.lowest

    objectName: accessiblePrefix + "_screen"
    Accessible.role: Accessible.Section

    OrvaneInternal.FrameSlot {
        id: headerLoader

        sourceComponent: screen.header
    }

    Item {
        anchors.fill: parent
        anchors.topMargin: headerLoader.itemHeight
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.bottomMargin: 8 + footerLoader.itemHeight

        RowLayout {
            id: row

            anchors.fill: parent
            spacing: 4
        }
    }

    OrvaneInternal.FrameSlot {
        id: footerLoader

        atBottom: true
        sourceComponent: screen.footer
    }
}
