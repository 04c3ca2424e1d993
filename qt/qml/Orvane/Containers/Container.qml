// The scrollable body of a page or popup: an optional header at the top, an optional footer at
// the bottom and between them a scroll view that shows either a column of the children (column
// mode) or a list view (list mode, while `list` has a model).
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvane as Orvane
import Orvane.Containers as OrvaneContainers
import Orvane.internal as OrvaneInternal

Item {
    id: container

    property var accessiblePrefix: ""
    property var backgroundColor: Orvane.Style.ds4.bg.base
    property var containerType: Orvane.Style.ds4.container.master
    readonly property real contentHeight: headerLoader.itemHeight + view.heightOfContent + footerLoader.itemHeight
    default property alias data: content.data
    property Flickable flickable: view.flickableArea
    property Component footer: null
    property bool hasMaxWidth: false
    property Component header: null
    property Component inlineListFooter: null
    property Component inlineListHeader: null
    property bool isVisibleScrollBar: true
    property alias list: list
    readonly property int maxWidth: 500
    property Component sectionHeader: null
    // "auto" centres the content column in the view; a column taller than the view starts at
    // the top, where all of it can be scrolled to.
    readonly property real topMargin: {
        if (containerType.topMargin === "auto")
            return Math.max(0, (view.height - content.height) / 2);
        return containerType.topMargin;
    }

    signal bottomReached

    function positionViewAtBeginning() {
        view.scrollBar.position = 0;
    }

    width: parent ? parent.width : 0
    implicitHeight: visible ? contentHeight : 0

    Layout.fillHeight: true
    Layout.fillWidth: true
    Layout.preferredWidth: 1

    objectName: accessiblePrefix + "_container"
    Accessible.role: Accessible.Section
    // Scrolling keys from the header and the footer (a popup's close button) scroll the view too.
    Keys.onPressed: event => event.accepted = view.scrollWithKey(event)

    OrvaneInternal.FrameSlot {
        id: headerLoader

        requiredType: OrvaneContainers.HeaderContainer
        typeError: "Header of Container must be a HeaderContainer instance."
        sourceComponent: container.header
    }

    Orvane.ScrollView {
        id: view

        readonly property real widthOfContent: {
            const width = view.width - 2 * container.containerType.sideMargin;
            return container.hasMaxWidth ? Math.min(width, container.maxWidth) : width;
        }
        readonly property bool isListMode: list.model !== null && list.model !== undefined
        readonly property real heightOfContent: isListMode ? list.contentHeight : column.height

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: headerLoader.itemHeight
        anchors.bottom: parent.bottom
        anchors.bottomMargin: footerLoader.itemHeight
        accessiblePrefix: container.accessiblePrefix
        background: Rectangle {
            color: container.backgroundColor
        }

        Column {
            id: column

            x: (view.width - width) / 2
            width: view.widthOfContent
            visible: !view.isListMode

            Item {
                width: parent.width
                height: container.topMargin
            }

            Column {
                id: content

                width: parent.width
                spacing: container.containerType.spacing
            }

            Item {
                width: parent.width
                height: container.containerType.bottomMargin
            }
        }

        ListView {
            id: list

            x: (view.width - width) / 2
            width: view.widthOfContent
            height: view.height
            visible: view.isListMode
            model: null
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            boundsMovement: Flickable.StopAtBounds
            spacing: container.containerType.spacing

            // The lint of Qt 6.4 takes this document's ids in a component for unqualified names.
            // qmllint disable unqualified
            header: Item {
                readonly property real inlineHeight: inlineHeader.item ? inlineHeader.item.height : 0

                width: list.width
                height: {
                    if (!container.inlineListHeader)
                        return container.topMargin;
                    return inlineHeight + (container.sectionHeader ? 1 : 2) * container.topMargin;
                }

                Loader {
                    id: inlineHeader

                    y: container.topMargin
                    width: parent.width
                    sourceComponent: container.inlineListHeader
                }
            }
            // qmllint enable unqualified

            // The lint of Qt 6.4 takes this document's ids in a component for unqualified names.
            // qmllint disable unqualified
            footer: Item {
                readonly property real inlineHeight: inlineFooter.item ? inlineFooter.item.height : 0

                width: list.width
                height: {
                    const margin = container.containerType.bottomMargin;
                    return container.inlineListFooter ? inlineHeight + 2 * margin : margin;
                }

                Loader {
                    id: inlineFooter

                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: container.containerType.bottomMargin
                    width: parent.width
                    sourceComponent: container.inlineListFooter
                }
            }
            // qmllint enable unqualified

            // The lint of Qt 6.4 takes this document's ids in a delegate for unqualified names.
            // qmllint disable unqualified
            section.delegate: Item {
                id: sectionDelegate

                required property string section
                readonly property real headerHeight: sectionHeaderLoader.item ? sectionHeaderLoader.item.height : 0

                width: list.width
                height: headerHeight + (container.containerType.spacing > 0 ? container.topMargin : 0)

                Loader {
                    id: sectionHeaderLoader

                    objectName: "sectionHeaderLoader"
                    anchors.bottom: parent.bottom
                    width: parent.width
                    sourceComponent: container.sectionHeader
                    onLoaded: item.section = Qt.binding(() => sectionDelegate.section)
                }
            }
            // qmllint enable unqualified

            ScrollBar.vertical: Orvane.ScrollBar {
                parent: view
                visible: list.contentHeight > view.height
                isVisible: container.isVisibleScrollBar
            }

            onAtYEndChanged: {
                if (atYEnd && count > 0 && contentHeight > view.height)
                    container.bottomReached();
            }

            // Delegates that round their corners by their place in the list are laid out again
            // with their final neighbours.
            Component.onCompleted: {
                if (model && typeof model.layoutChanged === "function")
                    model.layoutChanged();
            }
        }
    }

    OrvaneInternal.FrameSlot {
        id: footerLoader

        objectName: "footerLoader"
        atBottom: true
        sourceComponent: container.footer
    }
}
