// The window of a gallery page, at the size at which the pages are drawn.
import QtQuick
import QtQuick.Window
import Orvane as Orvane

Window {
    width: 1280
    height: 900
    visible: true
    color: Orvane.Style.ds4.bg.low
}
