// Shown while the media player loads the file or the parser reads it.
import QtQuick
import QtQuick.Layouts
import Orvane as Orvane
import Orvane.Screens as OrvaneScreens

OrvaneScreens.ScreenItemResponsive {
    color: Orvane.Style.ds4.bg.base

    Column {
        Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter

        Orvane.Spinner {
            size: ui.ds4.spinnerSize.L
        }
    }
}
