// The selection mark: a 24-pixel check, or in the multiple-selection look a multicolour check or
// an empty circle. A click only emits `clicked`; its user sets `isChecked`.
import QtQuick
import Orvane as Orvane
import Orvane.Controls as OrvaneControls

OrvaneControls.OrvaneControl {
    id: select

    property bool isChecked: true
    property bool isMultiSelection: false

    signal clicked

    __version__: 4.8
    width: icon.width
    height: icon.height

    Orvane.Icon {
        id: icon

        iconSize: Orvane.Style.ds4.iconSize.M
        source: {
            if (!select.isChecked)
                return Orvane.Style.icons.Circle.M;
            return select.isMultiSelection ? Orvane.Style.multicolorIcons.Check.M : Orvane.Style.icons.Check.M;
        }
        color: {
            if (!select.isChecked)
                return Orvane.Style.ds4.figure.nonessential;
            return select.isMultiSelection ? Orvane.Style.ds4.figure.transparent : Orvane.Style.ds4.figure.interactive;
        }
        isEnabled: select.isEnabled
        visible: select.isMultiSelection || select.isChecked
        accessiblePrefix: select.accessiblePrefix + "_select"

        // The mark is the select's control, no decoration.
        Accessible.ignored: !visible
        Accessible.checkable: visible && select.isEnabled
        Accessible.onPressAction: {
            if (Accessible.checkable)
                select.clicked();
        }

        Orvane.MouseArea {
            hoverEnabled: false
            isEnabled: select.isEnabled
            onClicked: select.clicked()
        }
    }
}
