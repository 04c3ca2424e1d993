// The 24-pixel spinner.
import QtQuick
import Orvane as Orvane

Orvane.Spinner {
    property var __version__: 4.14

    size: Orvane.Style.ds4.spinnerSize.M
}
