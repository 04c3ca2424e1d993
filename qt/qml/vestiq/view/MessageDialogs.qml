// The library's message dialog as the player's screens open it, a new one for each message (a
// dialog destroys itself once closed), and how its texts name files.
import QtQml

QtObject {
    // Opens a message dialog with `properties` over the window of `host`, which owns it; null, with
    // the reason in the log, when the library's document is not ready. The dialog gives the focus
    // back to the control that had it.
    function show(host, properties) {
        const component = Qt.createComponent("qrc:/qt/qml/Orvane/Modals/Dialog.qml");
        if (component.status !== Component.Ready) {
            console.log(component.errorString());
            return null;
        }
        const dialog = component.createObject(host, properties);
        dialog.open();
        return dialog;
    }

    // The name of a file URL as the user knows it.
    function fileName(url) {
        return decodeURIComponent(url.toString().split("/").pop());
    }

    // A translated `text` with the names of `files` in the places %1, %2, ... A language file
    // without that text shows its key, which the names then follow: a question about files always
    // names them.
    function naming(text, files) {
        const names = files.map(fileName);
        if (!text.includes("%1"))
            return text + ": " + names.join(", ");
        return names.reduce((named, name) => named.arg(name), text);
    }
}
