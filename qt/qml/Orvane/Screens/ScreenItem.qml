// One page: a rectangle with rounded corners that stacks an optional header, a content area
// whose children are laid out in a row, and an optional footer, with a blocking loading overlay
// over the content area. An optional context object is told of completion and destruction.
import QtQuick
import QtQuick.Effects
import QtQuick.Layouts
import Orvane as Orvane
import Orvane.Modals.Loading as OrvaneModals
import Orvane.Screens as OrvaneScreens

Rectangle {
    id: screenItem

    property var accessiblePrefix: ""
    property alias blockingLoading: blockingLoading
    property var context
    default property alias data: contentRow.data
    property Component footer: null
    property Component header: null
    property var onCompletedArguments: ({})
    property bool round: true

    color: ui.ds4.bg.lowest
    layer.enabled: round
    layer.effect: MultiEffect {
        maskEnabled: true
        maskSource: maskShape
    }

    Accessible.name: accessiblePrefix
    Accessible.role: Accessible.Section

    // The loaders take no explicit height: a loader writes that height into its item, which
    // would cut the item's own height binding. Their items' heights are read instead.
    Loader {
        id: headerLoader

        readonly property real itemHeight: item ? item.height : 0

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        sourceComponent: screenItem.header
        onLoaded: {
            if (item && !(item instanceof OrvaneScreens.HeaderScreenItem)) {
                console.error("qrc :: ERROR :: Header of ScreenItem must be a HeaderScreenItem instance.");
                sourceComponent = null;
            }
        }
    }

    Item {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: headerLoader.itemHeight
        anchors.bottom: parent.bottom
        anchors.bottomMargin: footerLoader.itemHeight

        OrvaneModals.BlockingLoading {
            id: blockingLoading

            accessiblePrefix: screenItem.accessiblePrefix
        }

        RowLayout {
            id: contentRow

            anchors.fill: parent
            spacing: 1
        }
    }

    Rectangle {
        id: maskShape

        width: screenItem.width
        height: screenItem.height
        radius: ui.rounding
        visible: false
        layer.enabled: true
    }

    Loader {
        id: footerLoader

        readonly property real itemHeight: item ? item.height : 0

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        sourceComponent: screenItem.footer
        onLoaded: {
            if (item && !(item instanceof OrvaneScreens.FooterScreenItem)) {
                console.error("qrc :: ERROR :: Footer of ScreenItem must be a FooterScreenItem instance.");
                sourceComponent = null;
            }
        }
    }

    Component.onCompleted: {
        if (context)
            context.onCompleted(JSON.stringify(onCompletedArguments));
    }
    Component.onDestruction: {
        if (context)
            context.onDestruction();
    }
}
