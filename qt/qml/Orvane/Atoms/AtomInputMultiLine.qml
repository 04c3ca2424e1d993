// The multi-line text of the multi-line input: an undecorated, wrapping text area with an
// optional label above it, the library's caret, an optional small spinner in its lower right
// corner and an optional length limit.
import QtQuick
import QtQuick.Controls as QuickControls
import Orvane as Orvane

QuickControls.TextArea {
    id: area

    property var __version__: 4.9
    property var accessiblePrefix: ""
    property bool hasSpinner: false
    property bool isEnabled: true
    property string label: ""
    property alias labelItem: labelText
    // The most characters the text may have; 0 sets no limit.
    property int maximumLength: 0
    // For the input that places the atom; the atom draws nothing for it.
    property bool required: false

    enabled: isEnabled
    width: 300
    height: contentHeight + labelText.height + 5
    leftPadding: 0
    rightPadding: 0
    topPadding: 0
    bottomPadding: labelText.visible ? 2.5 : 0
    verticalAlignment: labelText.visible ? TextEdit.AlignBottom : TextEdit.AlignVCenter
    font.family: Orvane.Style.robotoRegular.name
    font.pixelSize: 16
    color: enabled ? Orvane.Style.ds4.figure.base : Orvane.Style.ds4.figure.disabled
    placeholderTextColor: Orvane.Style.ds4.figure.disabled
    selectByMouse: true
    selectionColor: Orvane.Style.ds4.figure.interactive
    wrapMode: TextEdit.Wrap
    background: Item {}
    cursorDelegate: Orvane.Cursor {}
    objectName: accessiblePrefix + "_multiline_field"

    Accessible.role: Accessible.EditableText
    // Named by the words that stand for it on screen.
    Accessible.name: label !== "" ? label : placeholderText
    Accessible.description: text
    Accessible.editable: visible && enabled

    // Drops the characters that went over the limit: those just before the caret, i.e. the last
    // ones typed or pasted. A text set from outside with too few characters before the caret
    // keeps its beginning. A cut never splits a surrogate pair: the whole character goes, even
    // if the text then ends a unit short. The trim's own assignment comes back here and is let
    // through; the result is cut once more should the document have changed it on the way.
    onTextChanged: {
        if (trim.running || maximumLength <= 0 || text.length <= maximumLength)
            return;
        trim.running = true;
        const excess = text.length - maximumLength;
        const caret = trim.characterStart(Math.min(cursorPosition, text.length));
        const cut = trim.characterStart(caret - excess);
        if (caret < excess)
            text = text.slice(0, trim.characterStart(maximumLength));
        else
            text = text.slice(0, cut) + text.slice(caret);
        if (text.length > maximumLength)
            text = text.slice(0, trim.characterStart(maximumLength));
        cursorPosition = Math.min(caret < excess ? caret : cut, length);
        trim.running = false;
    }

    QtObject {
        id: trim

        // Set while the trim rewrites the text.
        property bool running: false

        // The start of the character at `position`: one unit back inside a surrogate pair.
        function characterStart(position) {
            const isHigh = code => code >= 0xD800 && code <= 0xDBFF;
            const isLow = code => code >= 0xDC00 && code <= 0xDFFF;
            if (position > 0 && isHigh(area.text.charCodeAt(position - 1)) && isLow(area.text.charCodeAt(position)))
                return position - 1;
            return position;
        }
    }

    Orvane.Text {
        id: labelText

        anchors.top: parent.top
        width: parent.width
        height: visible ? contentHeight : 0
        color: Orvane.Style.ds4.figure.secondary
        text: area.label
        visible: text !== ""
        accessiblePrefix: area.accessiblePrefix + "_label"
    }

    // Made only while shown.
    Loader {
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 4
        active: area.hasSpinner
        // The lint of Qt 6.4 takes this document's ids in a component for unqualified names.
        // qmllint disable unqualified
        sourceComponent: Orvane.Spinner {
            size: Orvane.Style.ds4.spinnerSize.S
            accessiblePrefix: area.accessiblePrefix
        }
        // qmllint enable unqualified
    }
}
