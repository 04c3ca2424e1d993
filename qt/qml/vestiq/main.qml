import QtQuick
import vestiq

// The application's root window; the player screens are placed in it as they are built.
Window {
    id: window

    readonly property PlayerController controller: PlayerController {}

    width: 1024
    height: 640
    visible: true
    title: qsTrId("zelvar_media_player") + " — " + applicationVersion

    Component.onCompleted: {
        if (initialFile.toString() !== "")
            controller.changeSource(initialFile)
    }
}
