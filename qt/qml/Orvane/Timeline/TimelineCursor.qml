// The playhead marker. The picture is rendered at its natural size and scaled into the item.
import QtQuick
import Orvane as Orvane

Image {
    width: 5
    height: 60
    source: Orvane.Style.icons.TimelineCursor.M
    fillMode: Image.PreserveAspectFit
    antialiasing: true
    mipmap: true
}
