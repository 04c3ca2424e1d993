// What the caption-over-value rows share: an optional leading icon, a secondary caption over a
// larger value coloured by `subtitleColours`, and room at the right for a trailing item.
// Display only: the plate never changes with hover or selection; a value may be made selectable,
// for the user to copy it, and copyable from the keyboard.
import QtQuick
import Orvane as Orvane
import Orvane.Components as OrvaneComponents

OrvaneComponents.OrvaneComponent {
    id: infoRow

    property url icon
    // The value is a Tab stop from which Ctrl+C copies it (the part selected with the pointer, or
    // else all of it), ringed while it has the focus.
    property bool isCopyable: false
    property string subtitle: ""
    // The value can be selected with the pointer and copied (a digest, a fingerprint). It stays
    // plain text, and wraps anywhere a line is full.
    property bool subtitleSelectable: false
    // Status code to value colour; codes without an entry draw the value in the base colour.
    property var subtitleColours: ({})
    property string title: ""
    // A child at the right end of the row; the texts end 16 before its left edge.
    property Item trailingItem: null

    // Puts the value on the clipboard: what the pointer selected of it, or all of it.
    function copyValue() {
        if (valueEdit.selectedText !== "") {
            valueEdit.copy();
            return;
        }
        valueEdit.selectAll();
        valueEdit.copy();
        valueEdit.deselect();
    }

    function takesCopyKey(event) {
        // The lint of Qt 6.4 cannot resolve the StandardKey enumeration.
        return infoRow.isCopyable && event.matches(StandardKey.Copy); // qmllint disable unqualified
    }

    function copyOnKey(event) {
        if (takesCopyKey(event)) {
            copyValue();
            event.accepted = true;
        }
    }

    color: Orvane.Style.ds4.bg.highest
    interactive: false
    width: parent ? parent.width : 0
    height: Math.max(44, content.height) + 24

    Orvane.Icon {
        id: icon

        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        source: infoRow.icon
        visible: infoRow.icon.toString() !== ""
        iconSize: Orvane.Style.ds4.iconSize.M
        color: Orvane.Style.ds4.figure.base
        isEnabled: infoRow.isEnabled
        accessiblePrefix: infoRow.accessiblePrefix
    }

    Column {
        id: content

        anchors.left: icon.visible ? icon.right : parent.left
        anchors.leftMargin: 16
        anchors.right: infoRow.trailingItem ? infoRow.trailingItem.left : parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter

        Orvane.Text {
            id: inputTitleSecondaryLabel

            width: content.width
            text: infoRow.title
            color: Orvane.Style.ds4.figure.secondary
            isEnabled: infoRow.isEnabled
            accessiblePrefix: infoRow.accessiblePrefix + "_title"
        }

        Orvane.Text {
            id: inputTitleSecondaryText

            width: content.width
            visible: !infoRow.subtitleSelectable
            text: infoRow.subtitle
            aStyle: Orvane.Style.ds4.text.body.LRegular
            color: infoRow.subtitleColours[infoRow.status] ?? Orvane.Style.ds4.figure.base
            isEnabled: infoRow.isEnabled
            accessiblePrefix: infoRow.accessiblePrefix + "_subtitle"
            activeFocusOnTab: infoRow.isCopyable && visible && text !== ""

            Accessible.role: infoRow.isCopyable ? Accessible.StaticText : Accessible.Paragraph
            Accessible.description: infoRow.title
            Accessible.focusable: activeFocusOnTab
            Keys.onShortcutOverride: event => event.accepted = infoRow.takesCopyKey(event)
            Keys.onPressed: event => infoRow.copyOnKey(event)
        }

        // The same value in the same face, as an edit that only reads: Qt Quick's Text cannot be
        // selected. Its lines keep the face's own spacing (TextEdit has no fixed line height).
        // It also copies the value of a row whose value only shows as text.
        TextEdit {
            id: valueEdit

            width: content.width
            visible: infoRow.subtitleSelectable
            text: infoRow.subtitle
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
            readOnly: true
            selectByMouse: true
            font.family: Orvane.Style.robotoRegular.name
            font.pixelSize: Orvane.Style.ds4.text.body.LRegular.size
            font.weight: Orvane.Style.ds4.text.body.LRegular.weight
            color: inputTitleSecondaryText.color
            selectionColor: Orvane.Style.ds4.figure.interactive
            selectedTextColor: Orvane.Style.ds4.figure.inverted
            opacity: inputTitleSecondaryText.opacity
            activeFocusOnTab: infoRow.isCopyable && visible && text !== ""

            // A value read by its caption, as the plain value reads.
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.description: infoRow.title
            Accessible.focusable: activeFocusOnTab
            Accessible.ignored: !visible
            Keys.onShortcutOverride: event => event.accepted = infoRow.takesCopyKey(event)
            Keys.onPressed: event => infoRow.copyOnKey(event)
        }
    }

    Orvane.FocusRing {
        isInside: true
        visible: inputTitleSecondaryText.activeFocus || valueEdit.activeFocus
    }
}
