// A root document as the application's is: a player-sized library window with the id `window`
// that fills its body.
import QtQuick
import Orvane as Orvane
import Orvane.Windows as OrvaneWindows

OrvaneWindows.WindowMediumPlayer {
    id: window

    width: 900
    height: 700
    statusBarTitle: "Zelvar Media Player — 1.0"

    bodyComponent: Rectangle {
        color: Orvane.Style.ds4.bg.low
    }

    Component.onCompleted: showNormalWindow()
}
