// A root document as the application's is: a player-sized library window with the id `window`
// that declares `ui` and `roboto` and fills its body.
import QtQuick
import Orvane as Orvane
import Orvane.Windows as OrvaneWindows

OrvaneWindows.WindowMediumPlayer {
    id: window

    readonly property FontLoader roboto: Orvane.Style.robotoRegular
    readonly property Orvane.Style ui: Orvane.Style

    width: 900
    height: 700
    statusBarTitle: "Zelvar Media Player — 1.0"

    bodyComponent: Rectangle {
        color: ui.ds4.bg.low
    }

    Component.onCompleted: showNormalWindow()
}
