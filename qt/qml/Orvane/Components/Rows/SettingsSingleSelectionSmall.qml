// A compact option of a single choice: an optional small square picture, the option's text, and
// a check mark while selected. A click, or Enter or Space once Tab has reached the row, reports
// `clicked`. The row never selects itself; its user answers `clicked`.
import QtQuick
import Orvane as Orvane
import Orvane.Atoms as OrvaneAtoms
import Orvane.Components as OrvaneComponents
import Orvane.Controls as OrvaneControls

OrvaneComponents.OrvaneComponent {
    id: settingsSingleSelectionSmall

    property url image
    property alias imageSize: squareImage.imageSize
    // Declared again over the base's: the selection shows as the check mark only, never as the
    // base's selection background.
    property bool isSelected: false
    property url placeholder
    property string text: ""
    // What a screen reader says for the option: its text unless its user says more.
    property string accessibleName: text

    __version__: 4.17
    width: parent ? parent.width : 0
    height: squareImage.shown ? 48 : 32

    // The row's button for the keyboard and assistive technology: Tab reaches the option while its
    // row takes input, and Enter, Space or an accessible press choose it as a click does. Presses
    // go through it to the row's own area, which keeps the row's hover and dimming.
    OrvaneControls.ButtonBase {
        id: optionButton

        anchors.fill: parent
        visible: settingsSingleSelectionSmall.interactive
        hasEvents: true
        focusInside: true
        isEnabled: settingsSingleSelectionSmall.isEnabled
        accessibleName: settingsSingleSelectionSmall.accessibleName
        objectName: settingsSingleSelectionSmall.accessiblePrefix + "_settings_single_selection_button"
        // One choice of several: a screen reader says which one is chosen, as the check mark
        // shows it.
        Accessible.role: Accessible.RadioButton
        Accessible.checked: settingsSingleSelectionSmall.isSelected
        onClicked: settingsSingleSelectionSmall.clicked()
    }

    OrvaneAtoms.ImageSquareSmall {
        id: squareImage

        readonly property bool shown: source.toString() !== "" || placeholder.toString() !== ""

        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        source: settingsSingleSelectionSmall.image
        placeholder: settingsSingleSelectionSmall.placeholder
        visible: shown
        isEnabled: settingsSingleSelectionSmall.isEnabled
        accessiblePrefix: settingsSingleSelectionSmall.accessiblePrefix + "_settings_single_selection_option"
    }

    Orvane.Text {
        anchors.left: squareImage.shown ? squareImage.right : parent.left
        anchors.leftMargin: 16
        anchors.right: settingsSingleSelectionSmall.isSelected ? checkMark.left : parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: settingsSingleSelectionSmall.text
        aStyle: Orvane.Style.ds4.text.body.LRegular
        color: settingsSingleSelectionSmall.status === Orvane.Style.ds4.status.ATTENTION ? Orvane.Style.ds4.figure.attention : Orvane.Style.ds4.figure.base
        hasElide: true
        isEnabled: settingsSingleSelectionSmall.isEnabled
        accessiblePrefix: settingsSingleSelectionSmall.accessiblePrefix + "_settings_single_selection_option"
        // The option's button reads the option already.
        Accessible.ignored: true
    }

    Orvane.Icon {
        id: checkMark

        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        source: Orvane.Style.icons.Check.M
        iconSize: Orvane.Style.ds4.iconSize.M
        color: Orvane.Style.ds4.figure.interactive
        visible: settingsSingleSelectionSmall.isSelected
        isEnabled: settingsSingleSelectionSmall.isEnabled
        accessiblePrefix: settingsSingleSelectionSmall.accessiblePrefix + "_settings_single_selection_checkbox"
    }
}
