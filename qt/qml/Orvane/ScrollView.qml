// A scroll view whose children stack in one column, with the library's scroll bar (shown only
// while the content is taller than the view) and wheel scrolling of one pixel per wheel unit.
import QtQuick
import QtQuick.Controls
import Orvane as Orvane

ScrollView {
    id: view

    property var accessiblePrefix: ""
    property alias contentEnabled: content.enabled
    default property alias data: content.data
    property Flickable flickableArea: flickable
    property bool isTopMargin: true
    readonly property var scrollBar: Orvane.ScrollBar {}
    property bool scrollBarHasPadding: true
    property bool scrollBarVisibility: true

    objectName: accessiblePrefix + "_scroll_view"
    clip: true
    padding: 0
    contentHeight: content.height

    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
    ScrollBar.vertical.policy: ScrollBar.AlwaysOff

    Accessible.role: Accessible.Grouping

    contentItem: Flickable {
        id: flickable

        boundsBehavior: Flickable.StopAtBounds
        anchors.fill: parent
        anchors.leftMargin: view.leftPadding
        anchors.rightMargin: view.rightPadding
        anchors.bottomMargin: view.bottomPadding
        anchors.topMargin: view.isTopMargin ? view.topPadding : 0

        Column {
            id: content

            width: view.width - view.leftPadding - view.rightPadding
        }

        MouseArea {
            readonly property real velocity: 1

            objectName: "wheelArea"
            anchors.fill: content
            acceptedButtons: Qt.NoButton
            enabled: view.scrollBar.visible
            onWheel: wheel => {
                const movement = -(wheel.angleDelta.y / velocity);
                if (flickable.contentY + movement + flickable.height > flickable.contentHeight)
                    flickable.contentY = flickable.contentHeight - flickable.height;
                else if (flickable.contentY + movement < 0)
                    flickable.contentY = 0;
                else
                    flickable.contentY += movement;
                wheel.accepted = true;
            }
        }
    }

    Component.onCompleted: {
        scrollBar.hasPadding = scrollBarHasPadding;
        scrollBar.accessiblePrefix = accessiblePrefix;
        view.ScrollBar.vertical = scrollBar;
        scrollBar.visible = Qt.binding(() => content.height + 2 * view.padding > view.height
                                       && view.enabled && view.scrollBarVisibility);
    }
}
