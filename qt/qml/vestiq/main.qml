import QtQuick

// The application's root window; the player screens are placed in it as they are built.
Window {
    id: window

    width: 1024
    height: 640
    visible: true
    title: qsTrId("zelvar_media_player") + " — " + applicationVersion
}
