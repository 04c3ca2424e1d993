// The library's modal popup frame: 500 pixels wide, centred over the window, which it dims; an
// optional header, a content area and an optional footer on a rounded plate. Without a given
// height it sizes itself from the `contentHeight` of its first content item, up to
// `maxPopupHeight`, which follows the height of the window it is shown in. It fades in and out, closes on Escape and destroys itself once closed. The
// top strip of the dim keeps moving the window, as the title bar it covers would. The keyboard's
// focus goes to its first stop when it opens, stays inside while it is open and goes back to the
// control that opened it when it closes.
import QtQuick
import QtQuick.Controls
import QtQuick.Effects
import Orvane as Orvane
import Orvane.internal as OrvaneInternal

Popup {
    id: popup

    property var accessiblePrefix: ""
    property var backspacePressedCallback
    default property alias content: contentArea.data
    property var context
    readonly property var defaultPolicy: Popup.CloseOnEscape
    property bool destructOnClose: true
    property var enterOrReturnedPressedCallback
    // The keyboard's focus, in and back out.
    readonly property OrvaneInternal.PopupFocus focusKeeper: OrvaneInternal.PopupFocus {
        popup: popup
    }
    property Component footer: null
    readonly property alias footerItem: footerLoader.item
    property bool hasCrossButton: true
    property Component header: null
    readonly property alias headerItem: headerLoader.item
    // The greatest height of a popup: the height of the window it is shown in (its overlay
    // covers the whole window), rounded down to an even number, minus 64.
    readonly property real maxPopupHeight: parent ? parent.height - parent.height % 2 - 64 : 0
    readonly property real maxStepHeight: maxPopupHeight - headerLoader.itemHeight - footerLoader.itemHeight
    property real minStepHeight: 700
    property var title: ""

    width: 500
    // Qt 6.4 gives a popup no attached Window.contentItem; the overlay covers the same window.
    parent: Overlay.overlay
    // Centred on whole pixels: at half a pixel (an odd height in an even window) the text is drawn
    // blurred and the rows' one-pixel dividers vanish or double.
    x: Math.round((parent.width - width) / 2)
    y: Math.round((parent.height - height) / 2)
    modal: true
    closePolicy: defaultPolicy
    focus: true
    padding: 0

    Overlay.modal: Rectangle {
        color: Orvane.Style.ds4.bg.overlay

        Behavior on opacity {
            NumberAnimation { duration: 200 }
        }

        Item {
            id: moveStrip

            // Windows puts its three 46-pixel caption buttons at the right end of the bar.
            width: parent.width - (Qt.platform.os === "windows" ? 3 * 46 : 0)
            height: 32

            DragHandler {
                target: null
                onActiveChanged: {
                    if (active)
                        moveStrip.Window.window.startSystemMove();
                }
            }
        }
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 200 }
    }

    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 200 }
    }

    background: Rectangle {
        color: Orvane.Style.ds4.bg.overlay
        radius: Orvane.Style.rounding
    }

    contentItem: Rectangle {
        id: plate

        // Key presses reach the plate's handler unless an item inside takes the focus.
        focus: true
        color: Orvane.Style.ds4.bg.low
        radius: Orvane.Style.rounding
        clip: true
        layer.enabled: true
        // The lint of Qt 6.4 takes this document's ids in a component for unqualified names.
        // qmllint disable unqualified
        layer.effect: MultiEffect {
            maskEnabled: true
            maskSource: maskShape
        }
        // qmllint enable unqualified

        // The key goes on to the plate's parents whatever the callbacks do.
        Keys.onPressed: event => {
            if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && popup.enterOrReturnedPressedCallback)
                popup.enterOrReturnedPressedCallback();
            else if (event.key === Qt.Key_Backspace && popup.backspacePressedCallback)
                popup.backspacePressedCallback();
            event.accepted = false;
        }

        // A screen reader names the popup (the dialog that the plate's parent stands for) by its
        // title; Accessible attaches to items only, and the popup is none.
        Binding {
            target: plate.parent
            property: "Accessible.name"
            value: popup.title
        }

        OrvaneInternal.FrameSlot {
            id: headerLoader

            z: 2
            sourceComponent: popup.header
        }

        Item {
            id: contentArea

            readonly property var contentHeight: {
                const first = children.length > 0 ? children[0] : null;
                return first && first.contentHeight ? first.contentHeight : 0;
            }

            anchors.top: parent.top
            anchors.topMargin: headerLoader.itemHeight
            width: plate.width
        }

        OrvaneInternal.FrameSlot {
            id: footerLoader

            atBottom: true
            z: 2
            sourceComponent: popup.footer
        }

        Rectangle {
            id: maskShape

            width: plate.width
            height: plate.height
            radius: Orvane.Style.rounding
            visible: false
            layer.enabled: true
        }
    }

    onClosed: {
        if (destructOnClose)
            popup.destroy();
    }

    // The height is decided once: a popup given no height follows its content from then on
    // (an even total, at most maxPopupHeight), one given a height keeps it. A user's binding
    // that is 0 at that moment counts as no height and is replaced.
    Component.onCompleted: {
        if (height === 0) {
            contentArea.height = Qt.binding(() => {
                const frame = headerLoader.itemHeight + footerLoader.itemHeight;
                let content = Math.ceil(contentArea.contentHeight);
                if (content === 0)
                    content = maxPopupHeight;
                const evenContent = content + (content + frame) % 2;
                return Math.min(evenContent, maxPopupHeight - frame);
            });
            plate.implicitHeight = Qt.binding(() => headerLoader.itemHeight + contentArea.height + footerLoader.itemHeight);
            height = Qt.binding(() => plate.implicitHeight);
        } else {
            contentArea.height = Qt.binding(() => popup.height - footerLoader.itemHeight - headerLoader.itemHeight);
        }
    }
    Component.onDestruction: {
        if (context)
            context.onDestruction();
    }
}
