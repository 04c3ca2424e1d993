// Where the keyboard's focus goes around a popup: into it when it opens (its first stop, where
// the keyboard opened it), round its stops while it is open (Qt fences a popup's Tab chain), and
// back to the control that had it before as soon as the popup begins to close, unless another
// popup has it by then. Giving it back at once, not when the fade has ended, lets a popup opened
// in the same turn (the verdict dialog's "Details") find that control as its own opener and keep
// the focus it takes. A popup that takes no focus (a notice) leaves it where it is.
import QtQuick
import QtQuick.Controls

QtObject {
    id: keeper

    required property Popup popup
    // The control that had the focus when the popup opened, and whether a click had put it there.
    property Item opener: null
    property bool openerHadPointerFocus: false
    // A stop that the keyboard had reached opened the popup.
    property bool openedByKeyboard: false

    // The item that the popup's item and every other popup's item are children of, once opened.
    function overlay() {
        return popup.contentItem?.parent?.parent ?? null;
    }

    // True when `item` lies in a popup other than this one.
    function inOtherPopup(item) {
        const layer = overlay();
        for (let it = item; it && it.parent; it = it.parent) {
            if (it.parent === layer)
                return it !== popup.contentItem.parent;
        }
        return false;
    }

    function takeOpener() {
        if (!popup.focus) {
            opener = null;
            return;
        }
        const window = popup.parent?.Window.window ?? null;
        opener = window?.activeFocusItem ?? null;
        openerHadPointerFocus = opener?.hasPointerFocus === true;
        openedByKeyboard = opener?.activeFocusOnTab === true && !openerHadPointerFocus;
    }

    // The first stop inside, or the popup's own content item where it has none. Opened with a
    // click, the popup holds the focus as a whole, with no stop ringed, until Tab reaches one.
    function enter() {
        if (!popup.visible || !popup.focus || !openedByKeyboard)
            return;
        const content = popup.contentItem;
        const focusNow = content.Window.window?.activeFocusItem ?? null;
        // A stop the user reached already keeps the focus.
        for (let it = focusNow; it; it = it.parent) {
            if (it === content && focusNow !== content)
                return;
        }
        const first = content.nextItemInFocusChain(true);
        let inside = false;
        for (let it = first; it; it = it.parent) {
            if (it === content)
                inside = true;
        }
        if (inside)
            first.forceActiveFocus(Qt.TabFocusReason);
        else
            content.forceActiveFocus(Qt.PopupFocusReason);
    }

    function giveBack() {
        // A popup destroyed while open hides on its way out: there is nothing to give back.
        if (typeof popup === "undefined" || !popup)
            return;
        const window = popup.parent?.Window.window ?? null;
        if (!opener || !opener.visible || inOtherPopup(window?.activeFocusItem ?? null))
            return;
        if (openerHadPointerFocus && typeof opener.takePointerFocus === "function")
            opener.takePointerFocus();
        else
            opener.forceActiveFocus(Qt.PopupFocusReason);
    }

    function shown() {
        takeOpener();
        // Once the popup holds the focus, which Qt gives it after this signal.
        Qt.callLater(enter);
    }

    // Connected with the keeper as receiver: the connection goes with it, and a popup destroyed
    // while open calls nothing that has gone.
    Component.onCompleted: {
        popup.aboutToShow.connect(keeper, keeper.shown);
        popup.aboutToHide.connect(keeper, keeper.giveBack);
    }
}
