// The dialog that opens a video: MP4 files, listed in any case under the filter's own label,
// starting where the last video came from when its holder was made; the chosen file goes to the
// player facade. The start screens' button and the player page's Ctrl+O open it.
import QtQuick
import QtQuick.Dialogs
import vestiq as Vesq

PlayerFileDialog {
    id: dialog

    required property Vesq.PlayerController playerCtrl

    // Its title names it to a screen reader too.
    title: qsTrId("upload_video")
    fileMode: FileDialog.OpenFile
    nameFilters: ["Videos/MP4 (*.mp4)"]
    // Taken once: a dialog starts where the last video came from when its holder was made.
    currentFolder: playerCtrl.videoPath()

    // Opening the file replaces the holder's screen, but only once this handler has run.
    onAccepted: {
        playerCtrl.changeSource(selectedFile);
        playerCtrl.saveVideoPath(selectedFile);
    }
}
