// Shown while the media player loads the file or the parser reads it.
import QtQuick
import QtQuick.Layouts
import Orvane as Orvane
import Orvane.Screens as OrvaneScreens

OrvaneScreens.ScreenItemResponsive {
    color: Orvane.Style.ds4.bg.base
    // The same corners drawn by the rectangle itself: a masked layer would cost llvmpipe a long
    // first frame, which the player page, created after it, waits for. Nothing reaches the corners.
    round: false
    radius: Orvane.Style.rounding

    Column {
        Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter

        Orvane.Spinner {
            size: Orvane.Style.ds4.spinnerSize.L
        }
    }
}
