// The window of a gallery page: the names that the library's documents look up by name (`ui`,
// `roboto`, `maxPopupHeight`) and the size at which the pages are drawn.
import QtQuick
import QtQuick.Window
import Orvane as Orvane

Window {
    readonly property Orvane.Style ui: Orvane.Style
    readonly property FontLoader roboto: Orvane.Style.robotoRegular
    readonly property int maxPopupHeight: Math.floor(height / 2) * 2 - 64

    width: 1280
    height: 900
    visible: true
    color: ui.ds4.bg.low
}
