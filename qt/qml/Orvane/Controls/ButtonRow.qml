// A full-width row button: its text stays centred however wide its user makes it.
import QtQuick
import Orvane.Controls as OrvaneControls

OrvaneControls.ButtonRowBase {
    property int radius: 0

    __version__: 4.17
    plateRadius: radius
}
