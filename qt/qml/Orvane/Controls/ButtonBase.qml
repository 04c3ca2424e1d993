// The base of every library button: the signals a button raises, declared once, and what the
// keyboard and assistive technology do with it. Tab reaches the button while it is enabled; Enter,
// Return or Space on the focused button and the accessible press do what a left click does, and
// nothing while the button is disabled, hidden or held by its loading state. The focus ring shows
// while the focus came from the keyboard, not from a click.
import QtQuick
import Orvane as Orvane
import Orvane.Controls as OrvaneControls

OrvaneControls.OrvaneControl {
    id: button

    // What the button does, in the user's language: the name a screen reader speaks.
    property string accessibleName: ""
    // What `clicked` carries when the keyboard or assistive technology presses the button; a
    // click carries the mouse event where the button's area relays events.
    property var activationEvent
    // True for the buttons whose loading state stops every input: nothing is raised, hovered or
    // held while the button loads.
    property bool blocksWhileLoading: false
    readonly property bool isBlocked: blocksWhileLoading && isLoading
    // A click or a key first inverts `isChecked` (never the press of assistive technology).
    property bool togglesCheck: false
    property bool isChecked: false
    // The corner radius of the plate that the focus ring surrounds.
    property real focusRadius: 0
    // The ring stands inside the button: a row as wide as its list, whose neighbours and list edge
    // would cover a ring around it.
    property bool focusInside: false
    // The focus came from a click: the ring stays hidden until the focus leaves.
    property bool hasPointerFocus: false
    readonly property bool showsFocus: activeFocus && !hasPointerFocus

    signal clicked(var event)
    signal pressed(var event)
    signal released
    signal entered
    signal exited
    signal rightClicked

    function isActivationKey(event) {
        const activates = event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space;
        return activates && (event.modifiers & ~Qt.KeypadModifier) === Qt.NoModifier;
    }

    // Raises `clicked` where a left click would.
    function activate() {
        if (visible && isEnabled && !isBlocked)
            clicked(activationEvent);
    }

    // A click that gives the button the focus: the keyboard then acts on it, without the ring.
    function takePointerFocus() {
        hasPointerFocus = true;
        forceActiveFocus(Qt.MouseFocusReason);
    }

    // Qt refuses to take a tab stop from the item that has the focus: a button disabled while it
    // has it stays a stop until the focus leaves, and Enter and Space do nothing meanwhile.
    activeFocusOnTab: isEnabled || activeFocus
    onActiveFocusChanged: {
        if (!activeFocus)
            hasPointerFocus = false;
    }

    Accessible.role: togglesCheck ? Accessible.CheckBox : Accessible.Button
    Accessible.name: accessibleName
    Accessible.focusable: true
    Accessible.checkable: visible && isEnabled
    Accessible.checked: togglesCheck && isChecked
    Accessible.onPressAction: activate()
    // Space on a focused button is the button's, not the window's shortcut (play or pause).
    Keys.onShortcutOverride: event => event.accepted = isActivationKey(event)
    Keys.onPressed: event => {
        if (!isActivationKey(event))
            return;
        event.accepted = true;
        if (event.isAutoRepeat || !isEnabled || isBlocked)
            return;
        if (togglesCheck)
            isChecked = !isChecked;
        activate();
    }

    Orvane.FocusRing {
        controlRadius: button.focusRadius
        isInside: button.focusInside
        visible: button.showsFocus
    }
}
