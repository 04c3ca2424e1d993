// Qt's file dialog as the player opens it. The non-native dialog of Qt 6.4, the one Linux gets,
// matches its name filters in the case written only, though cameras and FAT media write ".MP4",
// and gives its file list the keyboard focus, where Enter takes the highlighted file whatever the
// name field says and typed text goes nowhere. On that release, whose parts are known by their
// object names, the dialog lists the filters' names in any case; in save mode its name field takes
// the focus when it opens; in open mode text typed in the list goes to the path field that Ctrl+L
// shows, Enter there opens the typed file or shows the typed folder, and Enter in the list opens
// an item only once the user has moved to it. Linux draws the dialog inside the window, whose key
// signals must keep still while it is open: the window is told so until the dialog closes or goes.
// When it closes, the focus goes back to the control that had it when it opened: Qt's dialog
// leaves it on no control, and the next keys went to the window's shortcuts.
import QtQuick
import QtQuick.Dialogs
import Orvane.Windows as OrvaneWindows
import vestiq as Vesq

FileDialog {
    id: dialog

    // The root window, whose isDialogOpened follows the dialog.
    required property OrvaneWindows.Window wnd
    // The parts of Qt's dialog while it is open: its file list, in save mode its name field, and
    // in open mode its path field.
    property Item fileList: null
    property Item nameField: null
    property Item pathField: null
    // The control that had the focus when the dialog opened, and whether a click had put it there.
    property Item opener: null
    property bool openerHadPointerFocus: false

    // The first shown item under `item` that the predicate takes; only the open dialog is shown.
    function findShown(item, predicate) {
        if (!item || !item.visible)
            return null;
        if (predicate(item))
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = findShown(item.children[i], predicate);
            if (found)
                return found;
        }
        return null;
    }

    // Opens the dialog, taking note of the control that has the focus: Qt's dialog takes it before
    // it says that it is shown.
    function open() {
        opener = wnd.activeFocusItem;
        openerHadPointerFocus = opener?.hasPointerFocus === true;
        visible = true;
    }

    // The path field with the text typed so far, as Ctrl+L shows it over the folder's bar; it goes
    // when it loses the focus, as after Ctrl+L.
    function showPathField(text) {
        pathField.text = text;
        pathField.visible = true;
        pathField.parent.contentItem.visible = false;
        pathField.forceActiveFocus();
    }

    // A typed folder is shown; a typed file is opened, whatever its name; a name of nothing leaves
    // the text for the user to mend.
    function openTypedPath(text) {
        const file = openKeys.typedFile(text, currentFolder);
        if (Vesq.LocalFiles.isFolder(file)) {
            currentFolder = file;
            fileList.forceActiveFocus();
        } else if (Vesq.LocalFiles.exists(file)) {
            // As Qt's own path field opens a file: through the dialog that draws it.
            const shownDialog = pathField.parent.dialog;
            shownDialog.selectedFile = file;
            shownDialog.accept();
        }
    }

    onVisibleChanged: {
        wnd.isDialogOpened = visible;
        if (!visible && opener?.visible) {
            if (openerHadPointerFocus && typeof opener.takePointerFocus === "function")
                opener.takePointerFocus();
            else
                opener.forceActiveFocus(Qt.PopupFocusReason);
        }
        if (!visible || !Vesq.QtRelease.before(6, 5))
            return;
        fileList = findShown(parentWindow?.contentItem, item => item.objectName === "fileDialogListView");
        const parts = fileList?.parent;
        nameField = findShown(parts, item => item.objectName === "fileNameTextField");
        // The bar of folders holds the path field, hidden until asked for, and the button to the
        // parent folder, which shows an arrow alone and names nothing to a screen reader.
        const folderBar = findShown(parts, item => item.textField !== undefined && item.upButton !== undefined);
        pathField = folderBar?.textField ?? null;
        if (folderBar?.upButton)
            folderBar.upButton.Accessible.name = qsTrId("parent_folder_button_name");
        if (fileList)
            fileList.model.caseSensitive = false;
        if (nameField) {
            // Named by the label that stands before it, which a screen reader does not join to
            // it and then need not read on its own.
            const siblings = nameField.parent.children;
            const label = siblings[Array.prototype.indexOf.call(siblings, nameField) - 1];
            if (label?.text) {
                nameField.Accessible.name = label.text;
                label.Accessible.ignored = true;
            }
            nameField.forceActiveFocus();
        }
    }
    onCurrentFolderChanged: openKeys.startOver()

    Vesq.OpenDialogKeys {
        id: openKeys

        readonly property bool opening: dialog.visible && dialog.fileMode === FileDialog.OpenFile

        fileList: opening && dialog.pathField ? dialog.fileList : null
        pathField: opening ? dialog.pathField : null

        onTyped: text => dialog.showPathField(text)
        onPathEntered: text => dialog.openTypedPath(text)
    }

    // A dialog that goes with its screen while open leaves the window's keys working.
    Component.onDestruction: {
        if (!visible)
            return;
        wnd.isDialogOpened = false;
        close();
    }
}
