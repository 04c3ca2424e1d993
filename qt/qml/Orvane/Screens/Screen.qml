// The top-level frame: fills its parent and lays page frames out in a row, 4 pixels apart and
// 8 from the sides and the bottom, between an optional header and footer.
import QtQuick
import QtQuick.Layouts

Rectangle {
    id: screen

    property var accessiblePrefix: ""
    default property alias data: row.data
    property Component footer: null
    property Component header: null

    anchors.fill: parent
    color: ui.ds4.bg.lowest

    Accessible.name: accessiblePrefix + "_screen"
    Accessible.role: Accessible.Section

    // The loaders take no explicit height: a loader writes that height into its item, which
    // would cut the item's own height binding. Their items' heights are read instead.
    Loader {
        id: headerLoader

        readonly property real itemHeight: item ? item.height : 0

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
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

    Loader {
        id: footerLoader

        readonly property real itemHeight: item ? item.height : 0

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        sourceComponent: screen.footer
    }
}
