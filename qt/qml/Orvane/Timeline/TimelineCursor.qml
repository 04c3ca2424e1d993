// The playhead marker. The picture is rendered at its natural size and scaled into the item.
import QtQuick

Image {
    width: 5
    height: 60
    source: ui.icons.TimelineCursor.M
    fillMode: Image.PreserveAspectFit
    antialiasing: true
    mipmap: true
}
