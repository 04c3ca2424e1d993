// A text in the interactive colour, aligned to the right, that acts as a button.
import QtQuick
import Orvane as Orvane

Orvane.Text {
    id: buttonSelect

    property var __version__: 4.17

    signal clicked

    color: Orvane.Style.ds4.figure.interactive
    horizontalAlignment: Text.AlignRight

    Orvane.MouseArea {
        objectName: "area"
        isEnabled: buttonSelect.isEnabled
        onClicked: buttonSelect.clicked()
    }
}
