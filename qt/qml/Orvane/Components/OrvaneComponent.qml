// Base rectangle of the library's rows, bars and cards: a background that follows selection and
// hover, dimming while pressed, a status for derived types to colour by, an enable state taken
// from the parent, an optional full-size mouse area and one `clicked` signal.
import QtQuick
import Orvane as Orvane

Rectangle {
    id: component

    property var __version__: 4.9
    property var accessiblePrefix: ""
    property var backgroundColor: {
        if (isSelected)
            return Orvane.Style.ds4.special.selection;
        if (isHovered)
            return Orvane.Style.ds4.bg.high;
        return Orvane.Style.ds4.bg.highest;
    }
    // The library's enable state goes through isEnabled; `enabled` always reads true.
    readonly property bool enabled: true
    property bool hasHover: false
    property bool interactive: true
    // A parent without isEnabled (a plain item) hands on its effective enabled state; an item
    // not yet parented (a row created first and placed later) is disabled until it is.
    property bool isEnabled: {
        if (!parent)
            return false;
        return parent.isEnabled !== undefined ? parent.isEnabled : parent.enabled;
    }
    readonly property bool isHovered: mouseArea.containsMouse && hasHover
    readonly property bool isPressed: mouseArea.pressed
    property bool isSelected: false
    property var status: Orvane.Style.ds4.status.DEFAULT

    signal clicked

    color: backgroundColor
    opacity: isPressed ? Orvane.Style.hoveredOpacity : 1.0

    objectName: accessiblePrefix + "_area"
    Accessible.role: Accessible.Grouping
    Accessible.checkable: visible && enabled
    // A press for assistive technology does what a click does: nothing while disabled.
    Accessible.onPressAction: {
        if (Accessible.checkable && component.isEnabled)
            component.clicked();
    }

    Orvane.MouseArea {
        id: mouseArea

        isEnabled: component.isEnabled
        visible: component.interactive
        onClicked: component.clicked()
    }
}
