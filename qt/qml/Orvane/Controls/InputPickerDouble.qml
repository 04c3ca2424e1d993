// Two pickers side by side, 1 px apart, for a pair of values such as a range. The host reaches
// each through `leftPicker` and `rightPicker`; the pair's own isEnabled does not reach them.
import QtQuick
import Orvane.Controls as OrvaneControls

OrvaneControls.OrvaneControl {
    id: inputPickerDouble

    property alias leftPicker: leftPicker
    property alias rightPicker: rightPicker

    __version__: 4.8
    width: parent ? parent.width : 0
    height: Math.max(leftPicker.height, rightPicker.height)
    objectName: accessiblePrefix + "_area"

    Accessible.role: Accessible.Grouping

    OrvaneControls.InputPicker {
        id: leftPicker

        width: inputPickerDouble.width / 2 - 1
        accessiblePrefix: inputPickerDouble.accessiblePrefix + "_left"
    }

    OrvaneControls.InputPicker {
        id: rightPicker

        x: inputPickerDouble.width / 2
        width: inputPickerDouble.width / 2
        accessiblePrefix: inputPickerDouble.accessiblePrefix + "_right"
    }
}
