// A page that fills its cell of a layout.
import QtQuick
import QtQuick.Layouts
import Orvane.Screens as OrvaneScreens

OrvaneScreens.ScreenItem {
    Layout.fillWidth: true
    Layout.fillHeight: true
}
