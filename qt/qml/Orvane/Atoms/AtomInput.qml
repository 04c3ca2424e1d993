// The single-line text of the inputs: an undecorated text field with an optional label above it
// and the library's caret. The inputs that place it draw its frame, underline and errors.
import QtQuick
import QtQuick.Controls as QuickControls
import Orvane as Orvane
import Orvane.Atoms as OrvaneAtoms

QuickControls.TextField {
    id: field

    property var __version__: 4.9
    property var accessiblePrefix: ""
    property bool isEnabled: true
    // Masks the text, keeps it from assistive technology and swallows the keyboard's cut and
    // copy. A caller that means to show the secret sets `echoMode` itself.
    property bool isPassword: false
    // For the input that places the atom; the atom draws nothing for it.
    property bool isRequired: false
    property string label: ""
    // Kept for its users; the text's length is not limited by it.
    property var maxByteLength: 0
    property string placeholderTextValue: ""

    enabled: isEnabled
    width: 300
    height: 24 + labelText.height
    leftPadding: 0
    rightPadding: 0
    topPadding: 0
    bottomPadding: 0
    verticalAlignment: labelText.visible ? TextInput.AlignBottom : TextInput.AlignVCenter
    font.family: Orvane.Style.robotoRegular.name
    font.pixelSize: 16
    color: enabled ? Orvane.Style.ds4.figure.base : Orvane.Style.ds4.figure.disabled
    echoMode: isPassword ? TextInput.Password : TextInput.Normal
    placeholderText: placeholderTextValue
    placeholderTextColor: Orvane.Style.ds4.figure.disabled
    selectByMouse: true
    selectionColor: Orvane.Style.ds4.figure.interactive
    // Focus by click only: the Tab key does not enter it.
    activeFocusOnTab: false
    background: Item {}
    cursorDelegate: Orvane.Cursor {}
    objectName: accessiblePrefix + "_field"

    Accessible.role: Accessible.EditableText
    // Named by the words that stand for it on screen.
    Accessible.name: label !== "" ? label : placeholderText
    // Only a text shown on screen is read out: a masked field's value and password state come
    // from MaskedTextAccessibility, not from the passwordEdit flag, which blanks the name.
    Accessible.description: echoMode === TextInput.Normal ? text : ""
    Accessible.editable: visible && enabled

    // Ctrl (Command on macOS) with X or C, and the platform's other cut and copy keys.
    Keys.onPressed: event => {
        if (!isPassword)
            return;
        const cutOrCopy = (event.modifiers & Qt.ControlModifier) && (event.key === Qt.Key_X || event.key === Qt.Key_C);
        if (cutOrCopy || event.matches(StandardKey.Cut) || event.matches(StandardKey.Copy))
            event.accepted = true;
    }
    onAccepted: focus = false
    // A long text shows its beginning again once the user leaves it.
    onActiveFocusChanged: {
        if (!activeFocus)
            ensureVisible(0);
    }

    OrvaneAtoms.MaskedTextAccessibility {}

    Orvane.Text {
        id: labelText

        anchors.top: parent.top
        width: parent.width
        height: visible ? contentHeight : 0
        aStyle: Orvane.Style.ds4.text.body.LRegular
        color: Orvane.Style.ds4.figure.secondary
        text: field.label
        visible: text !== ""
        accessiblePrefix: field.accessiblePrefix + "_label"
    }

    Component.onCompleted: cursorPosition = 0
}
