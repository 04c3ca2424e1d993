// The mouse input of a library button: the area over the button, which raises the button's press,
// release, click, enter and exit, its hover and held states and the opacity of what the button
// dims. Nothing is raised, hovered or held while the button's loading state holds it.
import QtQuick
import Orvane as Orvane
import Orvane.Controls as OrvaneControls

Orvane.MouseArea {
    id: area

    required property OrvaneControls.ButtonBase control
    // Whether the button's `clicked` and `pressed` carry the mouse event.
    property bool relaysEvents: false
    // A left click first gives the button the keyboard focus.
    property bool takesFocus: false
    // A right click raises `rightClicked` instead of `clicked`.
    property bool hasRightClick: false
    // Presses are declined after `pressed`, so that they go on to the item beneath.
    property bool letsPressesThrough: false
    // What the button's dimmed part shows while held and while hovered: a `Style` opacity token,
    // or undefined where the button has no such look. Disabled always shows
    // `Orvane.Style.disabledOpacity`.
    property var heldOpacity
    property var hoverOpacity
    readonly property bool isHovered: control.isEnabled && !control.isBlocked && containsMouse
    readonly property bool isHeld: !control.isBlocked && pressed
    readonly property real contentOpacity: {
        if (!control.isEnabled)
            return Orvane.Style.disabledOpacity;
        if (isHeld && heldOpacity !== undefined)
            return heldOpacity;
        if (isHovered && hoverOpacity !== undefined)
            return hoverOpacity;
        return 1;
    }

    function eventOf(mouse) {
        return relaysEvents ? mouse : undefined;
    }

    objectName: "buttonArea"
    isEnabled: control.isEnabled && !control.isBlocked
    hoverEnabled: control.isEnabled
    propagateComposedEvents: letsPressesThrough
    onPressed: mouse => {
        if (!control.isBlocked)
            control.pressed(eventOf(mouse));
        if (letsPressesThrough)
            mouse.accepted = false;
    }
    onReleased: {
        if (!control.isBlocked)
            control.released();
    }
    onClicked: mouse => {
        if (control.isBlocked)
            return;
        if (hasRightClick && mouse.button === Qt.RightButton) {
            control.rightClicked();
            return;
        }
        if (takesFocus)
            control.takePointerFocus();
        if (control.togglesCheck)
            control.isChecked = !control.isChecked;
        control.clicked(eventOf(mouse));
    }
    onEntered: {
        if (!control.isBlocked)
            control.entered();
    }
    onExited: {
        if (!control.isBlocked)
            control.exited();
    }
}
