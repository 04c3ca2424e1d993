// The tab strip: a row of text tabs that scrolls sideways, with a 2-pixel underline under the
// current tab. With `dragnDrop` on, a tab held for 300 ms can be dragged along the strip: the
// host's model is reordered live as the tab's leading edge passes a neighbour's middle, the strip
// scrolls while the tab is held near either edge, and the drop reports where the tab came from
// and where it ended. The strip owns neither the selection nor the order: it reports both
// through its callbacks.
import QtQuick
import Orvane as Orvane
import Orvane.Atoms as OrvaneAtoms
import Orvane.Controls as OrvaneControls

OrvaneControls.OrvaneControl {
    id: folders

    property bool animationEnabled: true
    property var changeCurrentIndexCallback: function (index) {
        folders.currentIndex = index;
    }
    property int currentIndex: 0
    property bool dragnDrop: false
    // Entries { name, icon, badge }; reordering needs a model with `count` and `move`.
    property var model: []
    property var moveCallback: function (sourceIndex, targetIndex) {}

    __version__: 4.18
    width: parent ? parent.width : 0
    height: 40
    objectName: accessiblePrefix + "_area"

    Accessible.role: Accessible.Grouping
    Accessible.ignored: !visible

    Rectangle {
        anchors.fill: parent
        color: Orvane.Style.ds4.bg.high
    }

    Item {
        id: viewItem

        readonly property int animationDuration: 100
        // Cleared when the dragged tab goes, whatever took it away.
        property Item draggingItem: null
        readonly property int gap: 16
        readonly property bool isDragging: draggingItem !== null
        // Only a model that can move its entries (a list model) is reordered by dragging.
        readonly property bool modelCanMove: typeof folders.model?.move === "function"

        // Scrolls the view to the start (-1) or the end (+1) of its range at 2 ms per pixel.
        function scroll(direction) {
            scrollAnimation.stop();
            const end = direction < 0 ? view.originX : Math.max(view.originX, view.originX + view.contentWidth - view.width);
            if (Math.abs(end - view.contentX) < 0.5)
                return;
            scrollAnimation.from = view.contentX;
            scrollAnimation.to = end;
            scrollAnimation.duration = 2 * Math.abs(end - view.contentX);
            scrollAnimation.start();
        }

        anchors.fill: parent
        clip: true

        onWidthChanged: view.showCurrentTab()

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: viewItem.isDragging ? Qt.ClosedHandCursor : Qt.ArrowCursor
        }

        NumberAnimation {
            id: scrollAnimation

            target: view
            property: "contentX"
            // The lint of Qt 6.4 knows no Easing (QtQml).
            easing.type: Easing.Linear // qmllint disable unqualified
            // The view knows the width of the tabs it has not made yet only roughly: a tab still
            // held at the edge scrolls on to the end it now knows.
            onFinished: {
                if (viewItem.draggingItem)
                    viewItem.draggingItem.checkScroll();
            }
        }

        // These keys would move the view under the dragged tab: held, and left without effect.
        Shortcut {
            // The lint of Qt 6.4 cannot resolve the StandardKey enumeration.
            sequences: [StandardKey.MoveToStartOfLine, StandardKey.MoveToEndOfLine, StandardKey.Back, StandardKey.Forward] // qmllint disable unqualified
            enabled: viewItem.isDragging
        }

        ListView {
            id: view

            // Brings the current tab wholly into view, scrolling no more than needed.
            function showCurrentTab() {
                if (currentIndex >= 0)
                    positionViewAtIndex(currentIndex, ListView.Contain);
            }

            // The strip's index as the view shows it: a hidden strip has no current tab.
            function stripIndex() {
                return folders.visible ? folders.currentIndex : -1;
            }

            function followCurrentIndex() {
                currentIndex = Qt.binding(stripIndex);
            }

            anchors.fill: parent
            anchors.leftMargin: viewItem.gap
            anchors.rightMargin: viewItem.gap
            orientation: ListView.Horizontal
            // While a tab is dragged the view must not take the press over for flicking; the
            // auto-scroll moves it then.
            interactive: !viewItem.isDragging
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            spacing: viewItem.gap
            pressDelay: 100
            opacity: folders.isEnabled ? 1 : Orvane.Style.disabledOpacity
            currentIndex: stripIndex()
            model: folders.model

            // A new model resets the view's index: it follows the strip's again.
            onModelChanged: followCurrentIndex()
            // The dragged tab stays the current one wherever the model moves it. A hidden strip
            // has no current tab: its drag ends instead (the tab handles that). Otherwise the
            // view moves its own index when the host inserts, removes or moves tabs before it,
            // and the strip's index, which the host owns, is shown again.
            onCurrentIndexChanged: {
                const dragged = viewItem.draggingItem;
                if (!dragged || !folders.visible) {
                    if (currentIndex !== stripIndex())
                        followCurrentIndex();
                    return;
                }
                folders.changeCurrentIndexCallback(dragged.index);
                currentIndex = dragged.index;
                followCurrentIndex();
            }
            // While the auto-scroll runs, the tabs pass under the dragged one.
            onContentXChanged: {
                if (viewItem.isDragging && scrollAnimation.running && viewItem.draggingItem)
                    viewItem.draggingItem.reorder();
            }

            // The lint of Qt 6.4 takes this document's ids in a delegate for unqualified names.
            // qmllint disable unqualified
            delegate: Item {
                id: tab

                required property int index
                required property var model
                // An array gives each tab its entry object; a list model gives its roles (and, with
                // a single role, that role's value as modelData).
                readonly property var entry: typeof model.modelData === "object" && model.modelData !== null ? model.modelData : model
                readonly property string name: entry.name ?? ""
                readonly property string prefix: folders.accessiblePrefix + "_delegate_" + name
                readonly property real contentX: content.x
                readonly property int underlineX: Math.trunc(viewItem.isDragging ? content.x : x)

                // Moves this tab to index `target` of the model.
                function moveTo(target) {
                    dragArea.destinationIndex = target;
                    folders.model.move(index, target, 1);
                    // The next probe must see the tabs where they now stand.
                    view.forceLayout();
                }

                // Moves the dragged tab past the neighbour under its leading edge once that edge
                // crosses the neighbour's middle.
                function reorder() {
                    if (viewItem.draggingItem !== tab || !viewItem.modelCanMove)
                        return;
                    const rowX = content.x;
                    if (rowX > view.contentWidth && index < folders.model.count - 1) {
                        moveTo(folders.model.count - 1);
                        return;
                    }
                    const other = view.itemAt(rowX + view.contentX + content.Drag.hotSpot.x, content.y);
                    if (!other || other === tab)
                        return;
                    const leftward = other.index < index;
                    const left = other.x - view.contentX;
                    const right = other.x + other.width - view.contentX;
                    const rowLeft = rowX;
                    const rowRight = rowX + tab.width;
                    if ((leftward && left > rowLeft) || (!leftward && right < rowRight))
                        return;
                    const middle = left + other.width / 2;
                    if ((leftward && rowLeft < middle) || (!leftward && rowRight > middle))
                        moveTo(other.index);
                }

                // Starts or stops the auto-scroll by where the dragged tab is held.
                function checkScroll() {
                    if (viewItem.draggingItem !== tab)
                        return;
                    const rowX = content.x;
                    const rowWidth = content.width;
                    if (rowX > content.scrollZoneWidth && rowX < view.width - rowWidth - content.scrollZoneWidth) {
                        scrollAnimation.stop();
                    } else if (viewItem.isDragging && !scrollAnimation.running) {
                        if (rowX < viewItem.gap)
                            viewItem.scroll(-1);
                        else if (rowX + viewItem.gap > view.width - rowWidth)
                            viewItem.scroll(1);
                    }
                }

                // Ends a drag in progress, however it ends, and tells the host where the tab went.
                // A press taken away has already ended the row's drag: the tab still reports.
                function drop() {
                    scrollAnimation.stop();
                    if (!dragArea.drag.target)
                        return;
                    if (content.Drag.active)
                        content.Drag.drop();
                    dragArea.drag.target = null;
                    const from = dragArea.initialIndex;
                    const to = dragArea.destinationIndex;
                    dragArea.initialIndex = -1;
                    dragArea.destinationIndex = -1;
                    if (from !== to && from >= 0 && to >= 0)
                        folders.moveCallback(from, to);
                }

                width: content.width
                height: folders.height
                objectName: prefix + "_folder_area"

                Accessible.role: Accessible.Grouping
                Accessible.checkable: folders.visible && folders.isEnabled
                Accessible.ignored: !folders.visible
                Accessible.onPressAction: {
                    if (Accessible.checkable)
                        folders.changeCurrentIndexCallback(index);
                }

                Connections {
                    target: folders

                    function onDragnDropChanged() {
                        tab.drop();
                    }

                    function onVisibleChanged() {
                        if (!folders.visible)
                            tab.drop();
                    }
                }

                MouseArea {
                    id: dragArea

                    readonly property int index: tab.index
                    property int initialIndex: -1
                    property int destinationIndex: -1

                    anchors.fill: parent
                    enabled: folders.isEnabled
                    hoverEnabled: true
                    cursorShape: viewItem.isDragging ? Qt.ClosedHandCursor : Qt.PointingHandCursor
                    pressAndHoldInterval: 300
                    drag.axis: Drag.XAxis
                    drag.minimumX: 1
                    drag.maximumX: view.width - tab.width - 1

                    onPressed: folders.changeCurrentIndexCallback(tab.index)
                    onReleased: {
                        tab.drop();
                        folders.changeCurrentIndexCallback(tab.index);
                    }
                    // A page that scrolls, or the view, took the press over: no release comes.
                    onCanceled: tab.drop()
                    onPressAndHold: mouse => {
                        if (!folders.dragnDrop || !viewItem.modelCanMove || mouse.button !== Qt.LeftButton)
                            return;
                        content.shouldScroll = false;
                        initialIndex = tab.index;
                        destinationIndex = -1;
                        drag.target = content;
                        content.Drag.active = true;
                    }
                    onPositionChanged: {
                        if (!content.Drag.active)
                            return;
                        content.shouldScroll = true;
                        tab.checkScroll();
                    }
                    drag.onActiveChanged: {
                        if (!drag.active)
                            content.Drag.active = false;
                    }
                }

                Row {
                    id: content

                    // While dragged, the row lies in the view, no longer centred in its tab.
                    property bool detached: false
                    readonly property bool scrollRunning: scrollAnimation.running
                    readonly property int scrollZoneWidth: 2 * viewItem.gap
                    property bool shouldScroll: false

                    anchors.centerIn: detached ? undefined : tab
                    spacing: 4

                    Drag.dragType: Drag.Internal
                    Drag.hotSpot.x: x < tab.x - view.contentX ? 0 : width

                    Drag.onActiveChanged: {
                        if (Drag.active) {
                            const place = mapToItem(view, 0, 0);
                            detached = true;
                            parent = view;
                            x = place.x;
                            y = place.y;
                            viewItem.draggingItem = tab;
                        } else {
                            viewItem.draggingItem = null;
                            parent = tab;
                            detached = false;
                        }
                    }
                    onXChanged: {
                        if (!Drag.active)
                            return;
                        tab.reorder();
                        if (shouldScroll)
                            tab.checkScroll();
                    }

                    Orvane.Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        iconSize: Orvane.Style.ds4.iconSize.S
                        source: tab.entry.icon ?? ""
                        color: tab.ListView.isCurrentItem ? Orvane.Style.ds4.figure.interactive : Orvane.Style.ds4.figure.secondary
                        visible: source.toString() !== ""
                        accessiblePrefix: visible ? tab.prefix + "_folder" : ""
                    }

                    Orvane.Text {
                        anchors.verticalCenter: parent.verticalCenter
                        aStyle: Orvane.Style.ds4.text.button.SBold
                        text: tab.name
                        wrapMode: Text.NoWrap
                        color: tab.ListView.isCurrentItem ? Orvane.Style.ds4.figure.interactive : Orvane.Style.ds4.figure.secondary
                        accessiblePrefix: tab.prefix + "_folder"
                    }

                    OrvaneAtoms.Badge {
                        anchors.verticalCenter: parent.verticalCenter
                        text: tab.entry.badge ?? ""
                        accessiblePrefix: tab.prefix + "_folder"
                    }
                }

                // The host replaced or removed the tabs mid-drag: the drag ends with the tab.
                Component.onDestruction: {
                    if (viewItem.draggingItem === tab)
                        tab.drop();
                }
            }
            // qmllint enable unqualified

            // In view coordinates: it does not scroll with the tabs.
            Rectangle {
                id: underline

                readonly property bool animatesX: folders.animationEnabled && !viewItem.isDragging && !view.dragging && !view.flicking
                readonly property real targetX: {
                    if (viewItem.isDragging && viewItem.draggingItem)
                        return viewItem.draggingItem.underlineX;
                    return view.currentItem ? view.currentItem.underlineX - view.contentX : 0;
                }

                parent: view
                x: targetX
                y: view.height - height
                width: view.currentItem ? view.currentItem.width : 0
                height: 2
                color: Orvane.Style.ds4.figure.interactive
                opacity: folders.isEnabled ? 1 : Orvane.Style.disabledOpacity

                // Written again while the animation is off, the position jumps to its end.
                onAnimatesXChanged: {
                    if (!animatesX)
                        x = Qt.binding(() => targetX);
                }

                Behavior on x {
                    enabled: underline.animatesX

                    NumberAnimation {
                        duration: viewItem.animationDuration
                        // The lint of Qt 6.4 knows no Easing (QtQml).
                        easing.type: Easing.Linear // qmllint disable unqualified
                    }
                }

                Behavior on width {
                    enabled: folders.animationEnabled

                    NumberAnimation {
                        duration: viewItem.animationDuration
                        // The lint of Qt 6.4 knows no Easing (QtQml).
                        easing.type: Easing.Linear // qmllint disable unqualified
                    }
                }
            }

            Component.onCompleted: showCurrentTab()
        }
    }
}
