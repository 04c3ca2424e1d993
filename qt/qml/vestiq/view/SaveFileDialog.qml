// The save dialog of screenshots and reports: Qt's file dialog in save mode, whose accept button
// reads as saving and which takes the name in its field as file dialogs do. The proposed name is
// selected without its suffix when the dialog opens, so that typing replaces it. The name is a
// path, read as the open dialog reads one (a full or "~" path is taken as it is, anything else
// within the folder shown), never as a URL: Qt 6.4's own dialog turns "%20" into a space and "%2F"
// into a folder, cuts the name at "#" and joins a full path onto the folder. A name without a
// suffix of the formats offered gains the chosen filter's. Enter, in the name field or in the file
// list, saves under the name in the field, as the accept button does: that dialog's Enter does
// nothing in the field and takes the highlighted file in the list, even one the user never chose.
// A save that would replace files is confirmed only once the user has said so to a question that
// names them all; not replacing goes back to the dialog. A name that is a symbolic link is such a
// file: the save replaces the link, never the file it leads to.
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
    // The suffixes, in lower case, of the formats the holder writes: a typed name that ends in one
    // keeps it, any other gains the chosen filter's.
    property var keptSuffixes: []
    // The name last typed into the name field.
    property string typedName: ""
    // Qt's reading of the typed name, to tell whether the accepted file is the typed one.
    property url typedReading
    // The proposal stands as the dialog opened it: neither typed over nor left for the list.
    property bool proposing: false

    // The user chose `file` (a file URL as text, with the typed name's own characters encoded)
    // and, where that replaces files, said so.
    signal saveConfirmed(string file)

    // The file URL of a bare path, as Qt 6.4's dialog hands over a file that it took from a folder
    // proposal without a picture; other URLs stay as they are.
    function localFileUrl(url) {
        const text = url.toString();
        if (!text.startsWith("/"))
            return url;
        return "file://" + text.split("/").map(part => encodeURIComponent(decodeURIComponent(part))).join("/");
    }

    // Whether the file Qt's dialog took is its reading of the name last typed, not a file picked
    // in the list since.
    function tookTypedName() {
        const folder = currentFolder.toString().replace(/\/?$/, "/");
        if (typedName === "" || !folder.startsWith("file://"))
            return false;
        typedReading = folder.substring("file://".length) + typedName;
        return typedReading.toString() === selectedFile.toString();
    }

    // The file chosen, as a file URL: the name last typed, as typed (Qt's dialog rewrites the
    // field on Enter), else the file picked; with the chosen filter's suffix unless it has one
    // of the kept suffixes, and a folder where it names one.
    function chosenFile() {
        const suffix = selectedNameFilter.extensions[0] ?? "";
        if (tookTypedName())
            return Vesq.LocalFiles.savedFile(typedName, currentFolder, keptSuffixes, suffix);
        const picked = localFileUrl(selectedFile).toString();
        const cut = picked.lastIndexOf("/");
        return Vesq.LocalFiles.savedFile(decodeURIComponent(picked.substring(cut + 1)), picked.substring(0, cut),
                                         keptSuffixes, suffix);
    }

    // The proposed name without its suffix, selected with the field's focus, so that typing
    // replaces it.
    function selectProposedName() {
        if (!nameField || !visible)
            return;
        const dot = nameField.text.lastIndexOf(".");
        nameField.forceActiveFocus();
        nameField.select(0, dot > 0 ? dot : nameField.text.length);
    }

    // Saves as `file`, or shows the folder it names and goes on asking.
    function saveOrShow(file) {
        if (!Vesq.LocalFiles.isFolder(file)) {
            confirmSave(file);
            return;
        }
        currentFolder = file;
        open();
    }

    // Confirms the save at once, or after the question when it replaces listed files; the dialog
    // comes back unless the user replaces them. Without a question to ask, the save is dropped.
    function confirmSave(file) {
        const replaced = writtenFiles(file).filter(written => Vesq.LocalFiles.occupied(written));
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
        if (Vesq.LocalFiles.isFolder(chosenFile()))
            currentFolder = chosenFile();
        else
            accept();
    }

    fileMode: FileDialog.SaveFile
    acceptLabel: qsTrId("save_button")

    onAccepted: saveOrShow(chosenFile())

    // Once Qt's dialog has put the proposal into the field.
    onVisibleChanged: {
        // The name typed stays while the dialog closes: it is read once the dialog is accepted.
        if (visible)
            typedName = "";
        proposing = visible;
        Qt.callLater(selectProposedName);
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

    // Qt's dialog gives its list the focus once it has listed the folder, where the proposal is a
    // file there already: the name field takes it back until the user has moved in the list.
    Connections {
        target: dialog.fileList

        function onCountChanged() {
            if (dialog.proposing)
                Qt.callLater(dialog.selectProposedName);
        }

        // The list moves to its first item by itself as it fills; the user moves in it with the
        // focus there.
        function onCurrentIndexChanged() {
            if (dialog.fileList.activeFocus)
                dialog.proposing = false;
        }
    }

    Connections {
        target: dialog.nameField

        function onTextEdited() {
            dialog.typedName = dialog.nameField.text;
            dialog.proposing = false;
        }

        // Once the key has gone its way: Qt's dialog takes the name first.
        function onAccepted() {
            Qt.callLater(dialog.acceptNamedFile);
        }
    }
}
