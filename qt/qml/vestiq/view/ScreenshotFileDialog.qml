// The save dialog of screenshots: Qt's file dialog in save mode, whose accept button reads as
// saving and which tells the file the user chose with the name taken as typed. Qt 6.4's own
// dialog reads a typed name as part of a URL: "%20" turns into a space, "%2F" into a folder and
// "#" cuts the name short.
import QtQuick
import QtQuick.Dialogs

FileDialog {
    id: dialog

    // The dialog's name field while it is open, and the name last typed into it.
    property Item nameField: null
    property string typedName: ""
    // Qt's reading of the typed name, to tell whether the accepted file is the typed one.
    property url typedReading

    // The file URL of a bare path, as Qt 6.4's dialog hands over a file that it took from a typed
    // name or a folder proposal without a picture; other URLs stay as they are.
    function localFileUrl(url) {
        const text = url.toString();
        if (!text.startsWith("/"))
            return url;
        return "file://" + text.split("/").map(part => encodeURIComponent(decodeURIComponent(part))).join("/");
    }

    // The file chosen: the typed name, literally, in the folder shown; else the file picked.
    function chosenFile() {
        const folder = currentFolder.toString().replace(/\/?$/, "/");
        if (typedName !== "" && folder.startsWith("file://")) {
            typedReading = folder.substring("file://".length) + typedName;
            if (typedReading.toString() === selectedFile.toString())
                return folder + typedName.split("/").map(encodeURIComponent).join("/");
        }
        return localFileUrl(selectedFile);
    }

    function findNameField(item) {
        if (!item)
            return null;
        if (item.objectName === "fileNameTextField" && item.visible)
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = findNameField(item.children[i]);
            if (found)
                return found;
        }
        return null;
    }

    fileMode: FileDialog.SaveFile
    nameFilters: ["Images/PNG (*.png)", "Images/JPEG (*.jpg)"]
    acceptLabel: qsTrId("save_button")

    onVisibleChanged: {
        if (!visible)
            return;
        typedName = "";
        nameField = findNameField(parentWindow?.contentItem);
    }

    Connections {
        target: dialog.nameField

        function onTextEdited() {
            dialog.typedName = dialog.nameField.text;
        }
    }
}
