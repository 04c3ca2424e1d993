// A scroll view whose children stack in one column, with the library's scroll bar (shown only
// while the content is taller than the view) and wheel scrolling of one pixel per wheel unit.
// The keyboard reaches all of the content too: Up, Down, PageUp, PageDown, Home and End scroll it
// (also when they come from a part outside the view, through `scrollWithKey`), and an item inside
// that takes the focus is scrolled into view.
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
    // Up and Down move the content this far; PageUp and PageDown a view less this, so that the
    // line at the edge stays in sight.
    readonly property real keyStep: 40
    // Room kept above and below an item scrolled into view: its focus ring and its row's padding.
    readonly property real revealMargin: 16
    readonly property var scrollBar: Orvane.ScrollBar {}
    property bool scrollBarHasPadding: true
    property bool scrollBarVisibility: true

    objectName: accessiblePrefix + "_scroll_view"
    clip: true
    padding: 0
    contentHeight: content.height

    // Scrolls for a scrolling key while the content is taller than the view; tells whether the
    // key was one. Keys at an end are taken too: nothing beneath moves.
    function scrollWithKey(event) {
        if (flickable.contentHeight <= flickable.height)
            return false;
        const page = Math.max(keyStep, flickable.height - keyStep);
        const targets = {
            [Qt.Key_Up]: flickable.contentY - keyStep,
            [Qt.Key_Down]: flickable.contentY + keyStep,
            [Qt.Key_PageUp]: flickable.contentY - page,
            [Qt.Key_PageDown]: flickable.contentY + page,
            [Qt.Key_Home]: 0,
            [Qt.Key_End]: flickable.contentHeight
        };
        const target = targets[event.key];
        if (target === undefined)
            return false;
        moveContentTo(target);
        return true;
    }

    // Shows the content from `y` down, within the content's ends.
    function moveContentTo(y) {
        scrollBar.scrollAnimation.stop();
        flickable.contentY = Math.min(Math.max(0, flickable.contentHeight - flickable.height), Math.max(0, y));
    }

    // Brings the part of the content from `top` to `bottom` into view, moving as little as
    // possible; a part taller than the view shows its top.
    function scrollToward(top, bottom) {
        let y = flickable.contentY;
        if (bottom > y + flickable.height)
            y = bottom - flickable.height;
        if (top < y)
            y = top;
        if (y !== flickable.contentY)
            moveContentTo(y);
    }

    // Scrolls `item` into view, with room for its ring, when it lies inside the content.
    function reveal(item) {
        let inside = item;
        while (inside && inside !== content)
            inside = inside.parent;
        if (!inside || flickable.contentHeight <= flickable.height)
            return;
        const top = item.mapToItem(content, 0, 0).y;
        scrollToward(top - revealMargin, top + item.height + revealMargin);
    }

    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
    ScrollBar.vertical.policy: ScrollBar.AlwaysOff

    Accessible.role: Accessible.Grouping

    // Keys that the focused item inside leaves unused.
    Keys.onPressed: event => event.accepted = view.scrollWithKey(event)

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

    // The window's focus moving: an item taken to by Tab may lie below the view's edge.
    Connections {
        target: view.Window.window

        function onActiveFocusItemChanged() {
            const item = view.Window.window.activeFocusItem;
            if (item)
                view.reveal(item);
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
