// A timeline strip as the player page's timeline places it, under a root that declares what
// the library's tick reads by name.
import QtQuick
import Orvane as Orvane
import vestiq

Item {
    readonly property Orvane.Style ui: Orvane.Style
    readonly property FontLoader roboto: Orvane.Style.robotoRegular

    width: 800
    height: 72

    TimelineView {
        objectName: "view"
        y: 8
        width: parent.width
        height: 56
        clip: true
    }
}
