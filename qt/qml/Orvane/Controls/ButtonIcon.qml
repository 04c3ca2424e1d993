// A button that is only a 24-pixel icon, tinted in `color` and dimmed while pressed or disabled.
// In check-box mode it shows an empty or a checked box in the pictures' own colours and toggles
// `isChecked` on each click.
import QtQuick
import Orvane as Orvane
import Orvane.Controls as OrvaneControls

OrvaneControls.ButtonBase {
    id: button

    property url source
    property color color: Orvane.Style.ds4.figure.interactive
    property bool isCheckbox: false

    __version__: 4.12
    togglesCheck: isCheckbox
    width: icon.width
    height: icon.height

    Orvane.Icon {
        id: icon

        iconSize: Orvane.Style.ds4.iconSize.M
        color: button.isCheckbox ? Orvane.Style.ds4.figure.transparent : button.color
        // The single-colour check box of the icon table, shown in its own colours like the
        // empty box: the multicolour table has no check-box picture.
        source: {
            if (!button.isCheckbox)
                return button.source;
            return button.isChecked ? Orvane.Style.icons.Checkbox.M : Orvane.Style.icons.Square.M;
        }
        opacity: mouseArea.contentOpacity
        accessiblePrefix: button.accessiblePrefix + "_button"

        OrvaneControls.ButtonArea {
            id: mouseArea

            control: button
            letsPressesThrough: button.hasEvents
            heldOpacity: Orvane.Style.hoveredOpacity
            hoverEnabled: false
        }
    }
}
