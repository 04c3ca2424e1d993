// One page: a rectangle with rounded corners that stacks an optional header, a content area
// whose children are laid out in a row, and an optional footer, with a blocking loading overlay
// over the content area. An optional context object is told of completion and destruction.
import QtQuick
import QtQuick.Effects
import QtQuick.Layouts
import Orvane as Orvane
import Orvane.Modals.Loading as OrvaneModals
import Orvane.Screens as OrvaneScreens
import Orvane.internal as OrvaneInternal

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

    color: Orvane.Style.ds4.bg.lowest
    layer.enabled: round
    // The lint of Qt 6.4 takes this document's ids in a component for unqualified names.
    // qmllint disable unqualified
    layer.effect: MultiEffect {
        maskEnabled: true
        maskSource: maskShape
    }
    // qmllint enable unqualified

    objectName: accessiblePrefix
    Accessible.role: Accessible.Section

    OrvaneInternal.FrameSlot {
        id: headerLoader

        objectName: "headerLoader"
        requiredType: OrvaneScreens.HeaderScreenItem
        typeError: "Header of ScreenItem must be a HeaderScreenItem instance."
        sourceComponent: screenItem.header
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

        objectName: "maskShape"
        width: screenItem.width
        height: screenItem.height
        radius: Orvane.Style.rounding
        visible: false
        layer.enabled: true
    }

    OrvaneInternal.FrameSlot {
        id: footerLoader

        atBottom: true
        requiredType: OrvaneScreens.FooterScreenItem
        typeError: "Footer of ScreenItem must be a FooterScreenItem instance."
        sourceComponent: screenItem.footer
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
