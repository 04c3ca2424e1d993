// The save dialog of screenshots and reports: Qt's file dialog in save mode, whose accept button
// reads as saving and which tells the file the user chose with the name taken as typed. Qt 6.4's
// own dialog reads a typed name as part of a URL: "%20" turns into a space, "%2F" into a folder
// and "#" cuts the name short. Enter, in the name field or in the file list, saves under the name
// in the field, as the accept button does: that dialog's Enter does nothing in the field and takes
// the highlighted file in the list, even one the user never chose. A save that would replace
// files is confirmed only once the user has said so to a question that names them all; not
// replacing goes back to the dialog.
import QtQuick
import QtQuick.Dialogs
import Orvane as Orvane
import vestiq as Vesq

PlayerFileDialog {
    id: dialog

    // The item whose window shows the question before a file is replaced, and which owns it.
    required property Item host
    // The files that saving as `file` writes: the one chosen, unless the host writes more.
    property var writtenFiles: file => [file]
    // The name last typed into the name field.
    property string typedName: ""
    // Qt's reading of the typed name, to tell whether the accepted file is the typed one.
    property url typedReading

    // The user chose `file` (a file URL as text, with the typed name's own characters encoded)
    // and, where that replaces files, said so.
    signal saveConfirmed(string file)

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

    // Confirms the save at once, or after the question when it replaces listed files; the dialog
    // comes back unless the user replaces them. Without a question to ask, the save is dropped.
    function confirmSave(file) {
        const replaced = writtenFiles(file).filter(written => Vesq.LocalFiles.exists(written));
        if (replaced.length === 0) {
            saveConfirmed(file);
            return;
        }
        let replace = false;
        const one = replaced.length === 1;
        const question = messages.show(host, {
            "title": messages.naming(one ? qsTrId("screenshot_file_exists") : qsTrId("files_exist_title"),
                                                replaced),
            "subtitle": one ? qsTrId("screenshot_replace_question") : qsTrId("replace_them_question"),
            "primaryButtonData": {
                "text": qsTrId("replace_button"),
                "status": Orvane.Style.ds4.status.ATTENTION,
                "action": () => {
                    replace = true;
                    question.close();
                }
            },
            "secondaryButtonData": {
                "text": qsTrId("cancel_button"),
                "action": () => question.close()
            }
        });
        if (!question) {
            reject();
            return;
        }
        question.closed.connect(() => {
            // Closed with the page that held the dialog: there is nothing to go back to.
            if (!dialog)
                return;
            if (replace) {
                dialog.saveConfirmed(file);
                return;
            }
            dialog.selectedFile = file;
            dialog.open();
        });
    }

    // Tells the user, over the host, that `file` was not written, for `reason`: a failed save is
    // not only a line in the log.
    function showSaveFailure(title, file, reason) {
        const message = messages.show(host, {
            "title": title,
            "subtitle": messages.fileName(file) + ": " + reason,
            "primaryButtonData": {
                "text": qsTrId("got_it_button"),
                "action": () => message.close()
            }
        });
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
    acceptLabel: qsTrId("save_button")

    onAccepted: confirmSave(chosenFile())

    onVisibleChanged: {
        if (visible)
            typedName = "";
    }
    onFileListChanged: {
        if (fileList)
            listEnterComponent.createObject(fileList, { "list": fileList });
    }

    MessageDialogs {
        id: messages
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
