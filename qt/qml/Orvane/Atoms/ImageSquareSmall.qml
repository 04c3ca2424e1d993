// The 40-pixel square picture of small option rows, with corners of radius 4.
import QtQuick
import Orvane as Orvane

Orvane.Image {
    property var __version__: 4.14

    imageSize: Orvane.Style.ds4.imageSize.S
    radius: 4
}
