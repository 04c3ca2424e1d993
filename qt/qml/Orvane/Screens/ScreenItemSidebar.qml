// A page of fixed width in a layout, as a side bar.
import QtQuick
import QtQuick.Layouts
import Orvane.Screens as OrvaneScreens

OrvaneScreens.ScreenItem {
    property real sidebarWidth: 320

    Layout.fillHeight: true
    Layout.minimumWidth: sidebarWidth
    Layout.preferredWidth: sidebarWidth
    Layout.maximumWidth: sidebarWidth
}
