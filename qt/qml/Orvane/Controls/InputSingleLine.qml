// The single-line input: a plate holding the one-line field with its optional label, an
// underline, an error line and an optional clickable icon at the right edge. The text is checked
// against the required rule and an optional pattern when the field loses the focus or a host
// calls checkValid(); hosts may also write errors of their own into `errorText`.
import QtQuick
import Orvane as Orvane
import Orvane.Atoms as OrvaneAtoms
import Orvane.Controls as OrvaneControls
import "InputRules.js" as InputRules

OrvaneControls.OrvaneControl {
    id: inputSingleLine

    readonly property alias atomInput: atomInput
    property color color: atomInput.focus ? Orvane.Style.ds4.bg.high : Orvane.Style.ds4.bg.highest
    property alias errorText: commentError.text
    property bool hasValidationOnFocusLost: false
    property url iconSource: ""
    readonly property bool isEmpty: atomInput.text.trim() === ""
    readonly property bool isValid: errorText === ""
    property string labelText: ""
    property int radius: 0
    property var regex
    property bool showCommentError: true
    property var validatorError: ""

    signal rightIconClicked

    function checkValid() {
        fieldValidator.isStrict = true;
        errorText = InputRules.firstError(atomInput.text, atomInput.isRequired, atomInput.acceptableInput, validatorError);
        fieldValidator.isStrict = false;
        return isValid;
    }

    __version__: 4.16
    width: parent ? parent.width : 0
    height: column.height + 24
    objectName: accessiblePrefix + "_input_single_line_area"

    Accessible.role: Accessible.EditableText
    Accessible.checkable: visible && isEnabled
    Accessible.onPressAction: {
        if (Accessible.checkable)
            inputSingleLine.rightIconClicked();
    }

    Rectangle {
        anchors.fill: parent
        color: inputSingleLine.color
        radius: inputSingleLine.radius
    }

    Column {
        id: column

        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: rightIconWrapper.visible ? rightIconWrapper.left : parent.right
        anchors.rightMargin: rightIconWrapper.visible ? 0 : 16
        y: 12
        spacing: 4
        opacity: inputSingleLine.isEnabled ? 1 : Orvane.Style.disabledOpacity

        OrvaneAtoms.AtomInput {
            id: atomInput

            width: column.width
            accessiblePrefix: inputSingleLine.accessiblePrefix + "_input_single_line"
            isEnabled: inputSingleLine.isEnabled
            isRequired: true
            label: inputSingleLine.labelText
            rightPadding: 2
            validator: RegularExpressionValidator {
                id: fieldValidator

                // Any one-line text: what the field takes while typing is free.
                readonly property var anyLine: /.*/
                // Where typing is free, the pattern holds only from creation until the field
                // first takes the focus, and while a validation runs.
                property bool isStrict: true

                regularExpression: InputRules.pattern(inputSingleLine.regex, isStrict || !inputSingleLine.hasValidationOnFocusLost, anyLine)
            }

            // The key goes on to the field, which leaves Up and Down to its ancestors.
            Keys.onUpPressed: event => {
                cursorPosition = 0;
                event.accepted = false;
            }
            Keys.onDownPressed: event => {
                cursorPosition = length;
                event.accepted = false;
            }
            onTextEdited: inputSingleLine.errorText = ""
            onActiveFocusChanged: {
                if (activeFocus)
                    fieldValidator.isStrict = false;
                else
                    inputSingleLine.checkValid();
            }
        }

        Rectangle {
            id: underLine

            width: atomInput.width
            height: 1
            color: {
                if (inputSingleLine.errorText !== "")
                    return Orvane.Style.ds3.figure.attention;
                if (atomInput.readOnly || (inputSingleLine.isEnabled && !atomInput.activeFocus))
                    return Orvane.Style.ds3.figure.disabled;
                return Orvane.Style.ds3.figure.secondary;
            }
        }

        Orvane.Text {
            id: commentError

            width: atomInput.width
            text: ""
            aStyle: Orvane.Style.ds4.text.body.SRegular
            color: Orvane.Style.ds4.figure.attention
            visible: text !== "" && inputSingleLine.showCommentError
            accessiblePrefix: inputSingleLine.accessiblePrefix + "_input_single_line_error"
        }
    }

    Orvane.MouseArea {
        id: rightIconWrapper

        anchors.fill: undefined
        anchors.right: parent.right
        width: 56
        height: parent.height
        visible: rightIcon.visible && !atomInput.readOnly
        isEnabled: inputSingleLine.isEnabled
        onClicked: inputSingleLine.rightIconClicked()
    }

    Orvane.Icon {
        id: rightIcon

        anchors.centerIn: rightIconWrapper
        source: inputSingleLine.iconSource
        color: Orvane.Style.ds4.figure.interactive
        isEnabled: inputSingleLine.isEnabled
        visible: source.toString() !== ""
        accessiblePrefix: inputSingleLine.accessiblePrefix + "_input_single_line"
    }

    // A host's binding on the field's text gives the first text only.
    Component.onCompleted: atomInput.text = atomInput.text
}
