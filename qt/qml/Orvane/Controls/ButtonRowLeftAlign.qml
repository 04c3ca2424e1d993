// A row button with its text at the left edge, which takes the keyboard focus when clicked.
import QtQuick
import Orvane.Controls as OrvaneControls

OrvaneControls.ButtonRowBase {
    __version__: 4.16
    isLeftAligned: true
}
