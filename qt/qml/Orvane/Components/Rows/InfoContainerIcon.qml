// An information block: a centred icon with a one-line caption under it. The caption drops away
// when the block's parent has little height.
import QtQuick
import Orvane as Orvane

Column {
    id: infoContainerIcon

    property string accessiblePrefix: ""
    property alias icon: iconItem
    property bool showOnlyIcon: parent ? parent.height < 86 : false
    property alias textElement: caption

    width: parent ? parent.width : 0
    spacing: 16
    objectName: accessiblePrefix

    Accessible.role: Accessible.Grouping

    Orvane.Icon {
        id: iconItem

        anchors.horizontalCenter: parent.horizontalCenter
        iconSize: Orvane.Style.ds4.iconSize.M
        accessiblePrefix: infoContainerIcon.accessiblePrefix
    }

    Orvane.Text {
        id: caption

        anchors.horizontalCenter: parent.horizontalCenter
        width: infoContainerIcon.width - 32
        aStyle: Orvane.Style.ds4.text.body.LRegular
        horizontalAlignment: Text.AlignHCenter
        maximumLineCount: 1
        hasElide: true
        visible: !infoContainerIcon.showOnlyIcon
        accessiblePrefix: infoContainerIcon.accessiblePrefix
    }
}
