// The save dialog of screenshots: Qt's file dialog in save mode, whose accept button reads as
// saving and which tells the file the user chose with the name taken as typed. Qt 6.4's own
// dialog reads a typed name as part of a URL: "%20" turns into a space, "%2F" into a folder and
// "#" cuts the name short. Enter, in the name field or in the file list, saves under the name in
// the field, as the accept button does: that dialog's Enter does nothing in the field and takes
// the highlighted file in the list, even one the user never chose.
import QtQuick
import QtQuick.Dialogs
import vestiq as Vesq

PlayerFileDialog {
    id: dialog

    // The name last typed into the name field.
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

    // Saves under the name in the field, as the accept button does; the name of a folder opens it.
    function acceptNamedFile() {
        if (nameField.text === "")
            return;
        const file = chosenFile();
        if (Vesq.LocalFiles.isFolder(file))
            currentFolder = file;
        else
            accept();
    }

    fileMode: FileDialog.SaveFile
    nameFilters: ["Images/PNG (*.png)", "Images/JPEG (*.jpg)"]
    acceptLabel: qsTrId("save_button")

    onVisibleChanged: {
        if (visible)
            typedName = "";
    }
    onFileListChanged: {
        if (fileList)
            listEnterComponent.createObject(fileList, { "list": fileList });
    }

    // Enter in the file list, made inside Qt's dialog: a shortcut outside its modal popup is
    // held back while it is open.
    // The lint of Qt 6.4 takes this document's ids in a component for unqualified names.
    // qmllint disable unqualified
    Component {
        id: listEnterComponent

        Shortcut {
            property Item list

            sequences: ["Return", "Enter"]
            enabled: list.activeFocus

            onActivated: dialog.acceptNamedFile()
        }
    }
    // qmllint enable unqualified

    Connections {
        target: dialog.nameField

        function onTextEdited() {
            dialog.typedName = dialog.nameField.text;
        }

        // Once the key has gone its way: Qt's dialog takes the name first.
        function onAccepted() {
            Qt.callLater(dialog.acceptNamedFile);
        }
    }
}
