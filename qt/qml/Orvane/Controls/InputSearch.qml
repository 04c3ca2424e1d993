// The search field: a band holding a rounded plate with a magnifier, a one-line field and a clear
// button. It reports the end of a burst of typing `delayInterval` ms after the last edit, and
// with an outside-click listener it gives up the focus when the user presses elsewhere.
import QtQuick
import Orvane as Orvane
import Orvane.Atoms as OrvaneAtoms
import Orvane.Controls as OrvaneControls

OrvaneControls.OrvaneControl {
    id: inputSearch

    readonly property alias atomInput: atomInput
    property int delayInterval: 0
    property bool hasBackground: true
    property bool isEnabled: true
    // Any object with a signal mousePressed() for presses anywhere in the window and a function
    // restoreFocusItem() that hands the keyboard focus to an item of its choice.
    property var outsideClickListener

    signal inputFinished

    __version__: 4.17
    width: parent ? parent.width : 0
    height: atomInput.height + 24
    objectName: accessiblePrefix + "_input_search_area"

    Accessible.role: Accessible.Grouping

    Rectangle {
        anchors.fill: parent
        color: inputSearch.hasBackground ? Orvane.Style.ds4.bg.high : Orvane.Style.ds4.figure.transparent
    }

    Rectangle {
        id: plate

        x: 16
        width: parent.width - 32
        height: atomInput.height + 16
        anchors.verticalCenter: parent.verticalCenter
        radius: 8
        color: atomInput.focus ? Orvane.Style.ds4.bg.low : Orvane.Style.ds4.bg.base

        Orvane.Icon {
            id: searchIcon

            x: 8
            anchors.verticalCenter: parent.verticalCenter
            source: Orvane.Style.icons.Search.M
            iconSize: Orvane.Style.ds4.iconSize.M
            color: Orvane.Style.ds4.figure.nonessential
            isEnabled: inputSearch.isEnabled
            accessiblePrefix: inputSearch.accessiblePrefix
        }

        OrvaneAtoms.AtomInput {
            id: atomInput

            anchors.left: searchIcon.right
            anchors.leftMargin: 8
            anchors.right: parent.right
            anchors.rightMargin: crossButton.visible ? 40 : 8
            anchors.verticalCenter: parent.verticalCenter
            accessiblePrefix: inputSearch.accessiblePrefix + "_input_search"
            isEnabled: inputSearch.isEnabled
            onTextEdited: inputDelay.restart()
        }

        OrvaneControls.ButtonIcon {
            id: crossButton

            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            source: Orvane.Style.icons.InputCross.M
            color: Orvane.Style.ds4.figure.nonessential
            isEnabled: inputSearch.isEnabled
            visible: atomInput.text !== "" && atomInput.focus && !atomInput.readOnly
            // As after an edit: the delay restarts and every other listener of edits hears it.
            onClicked: {
                atomInput.clear();
                atomInput.textEdited();
                atomInput.forceActiveFocus();
            }
        }
    }

    Timer {
        id: inputDelay

        // A negative delay counts as none: a timer would never run on it.
        interval: Math.max(0, inputSearch.delayInterval)
        // The lint of Qt 6.4 knows no Timer (QtQml) and so no handler of it.
        onTriggered: inputSearch.inputFinished() // qmllint disable unqualified
    }

    // Over the field and the clear button: takes no press, tells where the pointer is and shapes
    // it (an I-beam over the field, the pointing hand over the button, the arrow between them).
    MouseArea {
        id: inputArea

        x: plate.x + atomInput.x
        width: inputSearch.width - x - 24
        height: parent.height
        acceptedButtons: Qt.NoButton
        hoverEnabled: true
        cursorShape: {
            if (mouseX < atomInput.width)
                return Qt.IBeamCursor;
            return mouseX > atomInput.width + 8 ? Qt.PointingHandCursor : Qt.ArrowCursor;
        }
    }

    Connections {
        target: inputSearch.outsideClickListener ?? null

        function onMousePressed() {
            if (!atomInput.activeFocus || inputArea.containsMouse)
                return;
            atomInput.focus = false;
            inputSearch.outsideClickListener.restoreFocusItem();
        }
    }
}
