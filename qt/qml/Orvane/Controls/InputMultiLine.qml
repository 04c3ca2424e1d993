// The multi-line input: a band holding the wrapping text area with its optional label, an
// underline and an error line. The text is checked against the required rule and an optional
// pattern when the area loses the focus or a host calls checkValid(); any change of the text
// clears the error. The area cannot refuse what the user types, so a hidden one-line field holding
// the same text decides whether the pattern accepts it.
import QtQuick
import QtQuick.Controls as QuickControls
import Orvane as Orvane
import Orvane.Atoms as OrvaneAtoms
import Orvane.Controls as OrvaneControls
import "InputRules.js" as InputRules

OrvaneControls.OrvaneControl {
    id: inputMultiLine

    readonly property bool acceptableInput: inputValidator.acceptableInput
    readonly property alias atomInputMultiLine: atomInputMultiLine
    property alias errorText: commentError.text
    readonly property bool isEmpty: atomInputMultiLine.text.trim() === ""
    readonly property bool isValid: errorText === ""
    property string labelText: ""
    property var regex
    property var validatorError: ""

    function checkValid() {
        checkPattern.isStrict = true;
        errorText = InputRules.firstError(atomInputMultiLine.text, atomInputMultiLine.required, acceptableInput, validatorError);
        return isValid;
    }

    __version__: 4.17
    width: parent ? parent.width : 0
    height: column.height + 24

    objectName: accessiblePrefix + "_input_multi_line_area"
    // Only the accessibility flag follows isEnabled: the area and the dimming follow `enabled`
    // of the items around the input.
    Accessible.checkable: visible && isEnabled

    Rectangle {
        anchors.fill: parent
        color: atomInputMultiLine.activeFocus && !atomInputMultiLine.readOnly ? Orvane.Style.ds4.bg.high : Orvane.Style.ds4.bg.highest
    }

    Column {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        y: 12
        spacing: 4
        opacity: enabled ? 1 : Orvane.Style.disabledOpacity

        OrvaneAtoms.AtomInputMultiLine {
            id: atomInputMultiLine

            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.right: parent.right
            anchors.rightMargin: 16
            accessiblePrefix: inputMultiLine.accessiblePrefix + "_input_multi_line"
            label: inputMultiLine.labelText
            required: true

            onTextChanged: inputMultiLine.errorText = ""
            onActiveFocusChanged: {
                if (activeFocus)
                    checkPattern.isStrict = false;
                else
                    inputMultiLine.checkValid();
            }
        }

        Rectangle {
            id: underLine

            x: atomInputMultiLine.x
            width: atomInputMultiLine.width
            height: 1
            color: {
                if (inputMultiLine.errorText !== "")
                    return Orvane.Style.ds4.figure.attention;
                if (enabled && !atomInputMultiLine.activeFocus && !atomInputMultiLine.readOnly)
                    return Orvane.Style.ds4.figure.disabled;
                return Orvane.Style.ds4.figure.secondary;
            }
        }

        Orvane.Text {
            id: commentError

            x: atomInputMultiLine.x
            width: atomInputMultiLine.width
            text: ""
            aStyle: Orvane.Style.ds4.text.body.SRegular
            color: Orvane.Style.ds4.figure.attention
            visible: text !== ""
            accessiblePrefix: inputMultiLine.accessiblePrefix + "_input_multi_line_error"
        }
    }

    QuickControls.TextField {
        id: inputValidator

        visible: false
        enabled: false
        // A field keeps only 32,767 characters unless told otherwise: the whole text is checked.
        maximumLength: 2147483647
        text: atomInputMultiLine.text
        validator: RegularExpressionValidator {
            id: checkPattern

            // Every text, line breaks included.
            readonly property var anyText: /[\s\S]*/
            // The pattern holds from a validation until the area next takes the focus.
            property bool isStrict: false

            regularExpression: InputRules.pattern(inputMultiLine.regex, isStrict, anyText)
        }
    }

    // A host's binding on the area's text gives the first text only.
    Component.onCompleted: atomInputMultiLine.text = atomInputMultiLine.text
}
