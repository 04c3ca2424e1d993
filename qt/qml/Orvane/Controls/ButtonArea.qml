// The input of a library button: the mouse area over the button, which relays its press,
// release, click, enter and exit to the button's signal of the same name where the button
// declares one, its hover and held states, the opacity of what the button dims, and the press of
// assistive technology, which acts only where a mouse click would.
import QtQuick
import Orvane as Orvane
import Orvane.Controls as OrvaneControls

Orvane.MouseArea {
    id: area

    required property OrvaneControls.OrvaneControl control
    // True for the buttons whose loading state stops the mouse: nothing is relayed, hovered or
    // held while the button loads, and the area takes no input (unless the button keeps it on).
    property bool blocksWhileLoading: false
    // Whether the button's `clicked` and `pressed` carry the mouse event, and what `clicked`
    // carries when assistive technology presses the button.
    property bool relaysEvents: false
    property var accessibleEvent: true
    // A left click first gives the button the active keyboard focus.
    property bool takesFocus: false
    // A click first inverts the button's `isChecked` (never the press of assistive technology).
    property bool togglesCheck: false
    // Presses are declined after `pressed`, so that they go on to the item beneath.
    property bool letsPressesThrough: false
    // What the button's dimmed part shows while held and while hovered: a `Style` opacity token,
    // or undefined where the button has no such look. Disabled always shows
    // `Orvane.Style.disabledOpacity`.
    property var heldOpacity
    property var hoverOpacity
    readonly property bool isBlocked: blocksWhileLoading && control.isLoading
    readonly property bool isHovered: control.isEnabled && !isBlocked && containsMouse
    readonly property bool isHeld: !isBlocked && pressed
    readonly property real contentOpacity: {
        if (!control.isEnabled)
            return Orvane.Style.disabledOpacity;
        if (isHeld && heldOpacity !== undefined)
            return heldOpacity;
        if (isHovered && hoverOpacity !== undefined)
            return hoverOpacity;
        return 1;
    }

    // Emits the button's signal `name`, if it has one; `event` goes along where the button's
    // signals carry it.
    function relay(name, event) {
        if (isBlocked || typeof control[name] !== "function")
            return;
        if (relaysEvents && event !== undefined)
            control[name](event);
        else
            control[name]();
    }

    // Called by the part that carries the button's accessible object, with its checkable state.
    function accessibilityPress(isReachable) {
        if (isReachable && control.isEnabled)
            relay("clicked", accessibleEvent);
    }

    objectName: "buttonArea"
    isEnabled: control.isEnabled && !isBlocked
    hoverEnabled: control.isEnabled
    propagateComposedEvents: letsPressesThrough
    onPressed: mouse => {
        relay("pressed", mouse);
        if (letsPressesThrough)
            mouse.accepted = false;
    }
    onReleased: relay("released")
    onClicked: mouse => {
        if (mouse.button === Qt.RightButton && typeof control.rightClicked === "function") {
            relay("rightClicked");
            return;
        }
        if (takesFocus)
            control.forceActiveFocus();
        if (togglesCheck)
            control.isChecked = !control.isChecked;
        relay("clicked", mouse);
    }
    onEntered: relay("entered")
    onExited: relay("exited")
}
