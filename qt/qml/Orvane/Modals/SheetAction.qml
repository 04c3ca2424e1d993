// The option sheet: a small floating list of options under an optional caption, opened below
// (or, placed by its holder, beside or above) the item that holds it. Choosing an enabled option
// closes the sheet and reports the option's index one turn of the event loop later. The sheet is
// modal without dimming the window, and survives closing to be opened again. The keyboard's focus
// goes to its first option when it opens, stays among its options while it is open and goes back
// to the control that opened it when it closes. Up and Down move between the options that can be
// chosen, as in any list of choices, stopping at its ends; Enter or Space chooses.
import QtQuick
import QtQuick.Controls
import Orvane as Orvane
import Orvane.Components.Rows as OrvaneRows
import Orvane.Containers as OrvaneContainers
import Orvane.internal as OrvaneInternal

Popup {
    id: sheet

    property var accessiblePrefix: ""
    property real animationDuration: Orvane.Style.animationDurations.sheetAction
    property bool closeOnOptionSelect: true
    // The keyboard's focus, in and back out.
    readonly property OrvaneInternal.PopupFocus focusKeeper: OrvaneInternal.PopupFocus {
        popup: sheet
    }
    // Entries { text, isSelected, isEnabled, isVisible, status, accessibleName (the text unless
    // given) }; other keys are the caller's.
    property var options: []
    property string title: ""

    signal optionSelected(int index)

    // Moves the focus to the next option that can be chosen (`step` 1) or the previous one (-1);
    // from none, to the first or the last.
    function moveFocus(step) {
        const stops = [];
        const collect = item => {
            if (!item.visible)
                return;
            if (item.activeFocusOnTab)
                stops.push(item);
            for (let i = 0; i < item.children.length; ++i)
                collect(item.children[i]);
        };
        collect(optionSection);
        const at = stops.findIndex(stop => stop.activeFocus);
        const next = at < 0 ? (step > 0 ? 0 : stops.length - 1) : Math.max(0, Math.min(stops.length - 1, at + step));
        if (next >= 0)
            stops[next].forceActiveFocus(step > 0 ? Qt.TabFocusReason : Qt.BacktabFocusReason);
    }

    // The caller's handler runs after the sheet has begun to fade out.
    function choose(index) {
        chosen.indices.push(index);
        chosen.start();
        if (closeOnOptionSelect)
            close();
    }

    width: 300
    height: optionSection.height
    x: 0
    y: parent ? parent.height : 0
    // Kept inside the window's top and bottom edges; left and right are not constrained.
    topMargin: 24
    bottomMargin: 24
    padding: 0
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    onAboutToShow: rows.wanted = true

    // Modal without a dim: the window shows through, but takes no presses while the sheet is open.
    Overlay.modal: Item {}

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: sheet.animationDuration }
    }

    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: sheet.animationDuration }
    }

    background: OrvaneInternal.PopupPlate {
        color: Orvane.Style.ds4.bg.base
    }

    // The popup sizes its content item to itself; the section inside keeps its own height. The
    // content takes the keys that no option takes, also while none has the focus.
    contentItem: Item {
        id: sheetContent
        focus: true
        Keys.onUpPressed: sheet.moveFocus(-1)
        Keys.onDownPressed: sheet.moveFocus(1)

        // A screen reader names the sheet by its caption; Accessible attaches to items only, and
        // the popup is none.
        Binding {
            target: sheetContent.parent
            property: "Accessible.name"
            value: sheet.title
        }

        OrvaneContainers.SectionRounded {
            id: optionSection

            width: sheet.width

            OrvaneRows.TitleCenterAlign {
                title: sheet.title
                visible: sheet.title !== ""
                accessiblePrefix: sheet.accessiblePrefix + "_sheet_action"
            }

            Repeater {
                // Rows are made when the sheet first opens: a page that holds a sheet it never
                // opens does not pay for them.
                model: rows.wanted ? sheet.options : []

                // The lint of Qt 6.4 takes this document's ids in a delegate for unqualified names.
                // qmllint disable unqualified
                OrvaneRows.SettingsSingleSelectionSmall {
                    required property var modelData
                    required property int index

                    text: modelData.text ?? ""
                    accessibleName: modelData.accessibleName ?? text
                    isSelected: !!modelData.isSelected
                    isEnabled: modelData.isEnabled ?? true
                    visible: modelData.isVisible ?? true
                    status: modelData.status || Orvane.Style.ds4.status.DEFAULT
                    accessiblePrefix: sheet.accessiblePrefix + "_sheet_action_option_" + index
                    onClicked: sheet.choose(index)
                }
                // qmllint enable unqualified
            }
        }
    }

    QtObject {
        id: rows

        property bool wanted: false
    }

    // One turn of the event loop later, each choice in turn; the sheet's own, so that a sheet
    // destroyed meanwhile reports nothing.
    Timer {
        id: chosen

        property var indices: []

        interval: 0
        // The lint of Qt 6.4 knows no Timer (QtQml) and so no handler of it.
        onTriggered: { // qmllint disable unqualified
            const pending = indices;
            indices = [];
            for (const index of pending)
                sheet.optionSelected(index);
        }
    }
}
