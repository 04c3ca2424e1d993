// A list whose rows the user puts in order by dragging them by their handles. It lives in a page
// that scrolls (`flickable`) and never scrolls by itself. A dragged row is lifted into the page's
// flickable and follows the pointer; the model is reordered each time the row's centre passes
// into a neighbour; the page scrolls while the row is held near the top or bottom of the visible
// area. A drop reports the net move once with `moveTo(from, to)`, after the model has moved.
//
// A row is an instance of `delegateComponent`: it receives the entry in its `model` property, and
// raises its `isDragging` on the press that is to start a drag, before that press reaches the
// list (it must not accept that press).
import QtQuick

Item {
    id: settingsSortSmall

    property string accessiblePrefix: ""
    property var delegateComponent
    property var flickable
    // Entries with `move(from, to, count)`, as a ListModel offers; reordered in place.
    required property var model
    // The y of the list's top edge in the flickable's content coordinates; the host keeps it.
    property int positionY: 0
    // Rows are lifted only into a page that scrolls, and only a model that can move is reordered.
    readonly property bool canSort: !!flickable && typeof model?.move === "function"
    readonly property int scrollShift: 30

    signal moveTo(int from, int to)

    // Moves the page at 0.5 pixel per millisecond until the list's bottom (down) or top edge
    // stands `scrollShift` inside the visible area, or the page's content ends.
    function scroll(down) {
        scrollAnimation.stop();
        const from = flickable.contentY;
        const wanted = down ? positionY + height - flickable.height + scrollShift : positionY - scrollShift;
        const first = flickable.originY;
        const last = Math.max(first, first + flickable.contentHeight - flickable.height);
        const to = Math.min(Math.max(wanted, first), last);
        scrollAnimation.from = from;
        scrollAnimation.to = to;
        scrollAnimation.duration = Math.abs(to - from) * 2;
        scrollAnimation.start();
    }

    width: parent.width
    height: listView.contentHeight

    objectName: accessiblePrefix + "_settings_sort_small_area"
    Accessible.role: Accessible.Grouping

    NumberAnimation {
        id: scrollAnimation

        target: settingsSortSmall.flickable
        property: "contentY"
    }

    // As high as its content: it shows every row and scrolls only with the page.
    ListView {
        id: listView

        objectName: "listView"
        anchors.fill: parent
        interactive: false
        spacing: 1
        model: settingsSortSmall.model

        // The lint of Qt 6.4 takes this document's ids in a delegate for unqualified names.
        // qmllint disable unqualified
        delegate: MouseArea {
            id: mouseArea

            required property int index
            required property var model
            // The index at the press that started the drag, and where the row was last moved.
            property int initialIndex: 0
            property int destinationIndex: 0
            readonly property bool isDragActive: drag.active
            property bool isDragging: settingsSortSmall.canSort && drag.target !== null && deviceSort.item !== null
                                      && deviceSort.item.isDragging && pressed
            // How far past the visible part of the list the row may be pulled.
            readonly property int maxOverdrag: 1

            function stopDragging() {
                scrollAnimation.stop();
                // A press that could not lift the row lowers the row's flag here.
                if (deviceSort.item)
                    deviceSort.item.isDragging = false;
                if (!drag.target)
                    return;
                drag.target = null;
                if (initialIndex !== destinationIndex && initialIndex >= 0 && destinationIndex >= 0) {
                    settingsSortSmall.moveTo(initialIndex, destinationIndex);
                    initialIndex = -1;
                    destinationIndex = -1;
                }
            }

            width: listView.width
            height: content.height
            hoverEnabled: true
            drag.axis: Drag.YAxis
            drag.smoothed: false
            // While dragged, the row's top stays between the top of the list or of the visible
            // area and the point where its bottom meets the end of either, whichever is nearer.
            drag.minimumY: {
                if (!isDragging)
                    return -1;
                const flickable = settingsSortSmall.flickable;
                return Math.max(settingsSortSmall.positionY - flickable.contentY, 0) - maxOverdrag;
            }
            drag.maximumY: {
                const flickable = settingsSortSmall.flickable;
                if (!isDragging)
                    return (flickable ? flickable.height : settingsSortSmall.height) + 1;
                const listBottom = settingsSortSmall.positionY + settingsSortSmall.height - flickable.contentY;
                return Math.min(listBottom, flickable.height) - content.height + maxOverdrag;
            }

            onPressed: {
                listView.currentIndex = index;
                initialIndex = index;
                destinationIndex = -1;
                drag.target = settingsSortSmall.canSort ? content : null;
            }
            onPositionChanged: {
                if (isDragging)
                    content.handleScroll();
            }
            onReleased: stopDragging()
            // The page took the press over (a flick): the row lets go as on a release.
            onCanceled: stopDragging()
            onIsDragActiveChanged: {
                if (!isDragActive)
                    stopDragging();
            }
            onIsDraggingChanged: {
                if (!isDragging && deviceSort.item)
                    deviceSort.item.isDragging = false;
            }

            Item {
                id: content

                // Coordinates are those of the flickable's visible area while dragged.
                function handleMove() {
                    if (!mouseArea.isDragging || mouseArea.index !== listView.currentIndex)
                        return;
                    // The dragged row's top and centre in the list's own coordinates.
                    const relativeY = y + settingsSortSmall.flickable.contentY - settingsSortSmall.positionY;
                    const centre = relativeY + height / 2;
                    const itemUnder = listView.itemAt(x, centre);
                    if (!itemUnder || itemUnder === listView.currentItem)
                        return;
                    // Move only when the row under the centre lies, by its bottom edge, on the
                    // side of the slot that its index says.
                    const upward = itemUnder.index < mouseArea.index;
                    const underBottom = itemUnder.y + itemUnder.height;
                    const slotBottom = mouseArea.y + mouseArea.height;
                    if (upward ? underBottom > slotBottom : underBottom < slotBottom)
                        return;
                    // Past a row of another height the centre could lie outside the slot it is
                    // about to take, and the next pointer move would move it straight back: move
                    // only once the centre lies within that slot (for rows of equal height, as
                    // soon as it enters the neighbour's).
                    if (upward ? centre > itemUnder.y + height : centre < underBottom - height)
                        return;
                    content.moveTo(itemUnder.index);
                }

                function handleScroll() {
                    if (settingsSortSmall.scrollShift > y)
                        settingsSortSmall.scroll(false);
                    else if (settingsSortSmall.flickable.height - height - settingsSortSmall.scrollShift < y)
                        settingsSortSmall.scroll(true);
                    else
                        scrollAnimation.stop();
                }

                function moveTo(index) {
                    mouseArea.destinationIndex = index;
                    settingsSortSmall.model.move(mouseArea.index, index, 1);
                }

                width: deviceSort.width
                height: deviceSort.height
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.verticalCenter: parent.verticalCenter

                onYChanged: handleMove()

                Connections {
                    target: settingsSortSmall.flickable

                    function onContentYChanged() {
                        content.handleMove();
                    }
                }

                // Takes the row's own size, which sets the slot's height.
                Loader {
                    id: deviceSort

                    active: settingsSortSmall.delegateComponent !== null && settingsSortSmall.delegateComponent !== undefined
                    sourceComponent: settingsSortSmall.delegateComponent
                    onLoaded: item.model = Qt.binding(() => mouseArea.model)
                }
            }

            states: State {
                when: mouseArea.isDragging

                // Drawn above the page, the row stays put while the page scrolls under it.
                ParentChange {
                    target: content
                    parent: settingsSortSmall.flickable
                }
                AnchorChanges {
                    target: content
                    anchors.verticalCenter: undefined
                }
            }
        }
        // qmllint enable unqualified
    }
}
