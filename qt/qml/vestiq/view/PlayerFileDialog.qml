// Qt's file dialog as the player opens it. The non-native dialog of Qt 6.4, the one Linux gets,
// matches its name filters in the case written only, though cameras and FAT media write ".MP4",
// and gives its file list the keyboard focus, where Enter takes the highlighted file whatever the
// name field says. On that release, whose parts are known by their object names, the dialog lists
// the filters' names in any case, and in save mode its name field takes the focus when it opens.
import QtQuick
import QtQuick.Dialogs
import vestiq as Vesq

FileDialog {
    id: dialog

    // The parts of Qt's dialog while it is open: its file list and, in save mode, its name field.
    property Item fileList: null
    property Item nameField: null

    // The first shown item under `item` with the object name; only the open dialog is shown.
    function findShown(item, objectName) {
        if (!item || !item.visible)
            return null;
        if (item.objectName === objectName)
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = findShown(item.children[i], objectName);
            if (found)
                return found;
        }
        return null;
    }

    onVisibleChanged: {
        if (!visible || !Vesq.QtRelease.before(6, 5))
            return;
        fileList = findShown(parentWindow?.contentItem, "fileDialogListView");
        nameField = fileList ? findShown(fileList.parent, "fileNameTextField") : null;
        if (fileList)
            fileList.model.caseSensitive = false;
        if (nameField)
            nameField.forceActiveFocus();
    }
}
