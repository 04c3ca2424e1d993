// The window of a gallery page: what the library's popups look up by name (`maxPopupHeight`)
// and the size at which the pages are drawn.
import QtQuick
import QtQuick.Window
import Orvane as Orvane

Window {
    readonly property int maxPopupHeight: Math.floor(height / 2) * 2 - 64

    width: 1280
    height: 900
    visible: true
    color: Orvane.Style.ds4.bg.low
}
