import QtQuick
import QtQuick.Controls
import QtTest
import Orvane as Orvane
import Orvane.Modals as OrvaneModals
import ZelvarTest

TestHost {
    id: window

    readonly property string dialogUrl: "qrc:/qt/qml/Orvane/Modals/Dialog.qml"

    // A control of the page that opens the popups, and one beside it.
    component Stop: Rectangle {
        width: 80
        height: 30
        activeFocusOnTab: true
    }

    Row {
        Stop {
            id: opener
        }
        Stop {
            id: beside
        }
    }

    Component {
        id: sheetComponent
        OrvaneModals.SheetAction {
            title: "Playback speed"
            options: [0.5, 1, 2].map(speed => ({ text: speed + "x", value: speed, isSelected: speed === 1 }))
        }
    }

    TestCase {
        name: "PopupFocus"
        when: windowShown

        // A dialog with `buttons` buttons ("1", "2", "3"), whose first button runs `action`.
        function makeDialog(buttons, action) {
            const component = Qt.createComponent(window.dialogUrl);
            compare(component.status, Component.Ready, component.errorString());
            const data = text => ({ text: text, action: () => {} });
            const dialog = component.createObject(window, {
                title: "Title",
                subtitle: "Subtitle",
                primaryButtonData: { text: "1", action: action ?? (() => {}) },
                extraButtonData: buttons > 1 ? data("2") : data(""),
                secondaryButtonData: buttons > 2 ? data("3") : data("")
            });
            return { popup: dialog, stops: buttons, first: "1" };
        }

        function makeSheet() {
            return { popup: createTemporaryObject(sheetComponent, opener), stops: 3, first: "0.5x" };
        }

        function make(kind) {
            return kind === "sheet" ? makeSheet() : makeDialog(kind === "dialog of three" ? 3 : 1);
        }

        // The text (or accessible name) of the item that has the focus, or where it is.
        function focusName() {
            const item = window.Window.activeFocusItem;
            if (!item)
                return "nothing";
            if (item === opener)
                return "opener";
            if (item === beside)
                return "beside";
            return item.text ?? item.accessibleName ?? String(item);
        }

        function inside(item, popup) {
            for (let it = item; it; it = it.parent) {
                if (it === popup.contentItem)
                    return true;
            }
            return false;
        }

        function openFromOpener(made) {
            opener.forceActiveFocus(Qt.TabFocusReason);
            made.popup.open();
            tryCompare(made.popup, "opened", true);
            tryVerify(() => inside(window.Window.activeFocusItem, made.popup), 2000, "the focus is on " + focusName());
        }

        function init() {
            beside.forceActiveFocus();
        }

        function test_focus_goes_in_stays_in_and_comes_back_data() {
            return [
                { tag: "dialog of one button", kind: "dialog of one" },
                { tag: "dialog of three buttons", kind: "dialog of three" },
                { tag: "option sheet", kind: "sheet" }
            ];
        }

        // Opened from a control, the popup's first stop takes the focus; Tab and Shift+Tab go
        // round its stops and never reach the page behind; Escape gives the focus back.
        function test_focus_goes_in_stays_in_and_comes_back(data) {
            const made = make(data.kind);
            openFromOpener(made);
            compare(focusName(), made.first, "the first stop takes the focus");
            for (let i = 0; i < 2 * made.stops + 1; ++i) {
                keyClick(Qt.Key_Tab);
                verify(inside(window.Window.activeFocusItem, made.popup), "Tab " + (i + 1) + " left the popup for " + focusName());
            }
            for (let i = 0; i < 2 * made.stops + 1; ++i) {
                keyClick(Qt.Key_Tab, Qt.ShiftModifier);
                verify(inside(window.Window.activeFocusItem, made.popup), "Shift+Tab " + (i + 1) + " left the popup for " + focusName());
            }
            compare(focusName(), made.first, "as many Tabs as Shift+Tabs come back to the first stop");
            keyClick(Qt.Key_Escape);
            tryVerify(() => !made.popup || !made.popup.visible);
            compare(focusName(), "opener");
            wait(300);
            compare(focusName(), "opener", "the focus stays on the opener once the popup has gone");
        }

        function test_popup_opened_while_another_closes_data() {
            return [
                { tag: "dialog after dialog", kind: "dialog of one" },
                { tag: "sheet after dialog", kind: "sheet" }
            ];
        }

        // A dialog's button closes it and opens the next popup in the same call, as the verdict
        // dialog's "Details" does: the next popup keeps the focus when the first has faded out,
        // and gives it back to the control that opened the first.
        function test_popup_opened_while_another_closes(data) {
            let next = null;
            const first = makeDialog(1, () => {
                first.popup.close();
                next = make(data.kind);
                next.popup.open();
            });
            openFromOpener(first);
            keyClick(Qt.Key_Return);
            tryVerify(() => next !== null && next.popup.opened);
            tryVerify(() => !first.popup || !first.popup.visible, 2000, "the first dialog fades out");
            wait(300);
            verify(inside(window.Window.activeFocusItem, next.popup), "the focus is on " + focusName());
            compare(focusName(), next.first);
            keyClick(Qt.Key_Tab);
            verify(inside(window.Window.activeFocusItem, next.popup), "Tab left the popup for " + focusName());
            keyClick(Qt.Key_Escape);
            tryVerify(() => !next.popup || !next.popup.visible);
            compare(focusName(), "opener");
            wait(300);
            compare(focusName(), "opener", "the focus stays on the opener once the popups have gone");
        }
    }
}
