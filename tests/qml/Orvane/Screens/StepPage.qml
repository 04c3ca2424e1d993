// A step of the multi-step popup tests: a page container asking for `pageHeight`.
import QtQuick
import Orvane.Containers as OrvaneContainers
import Orvane.Screens as OrvaneScreens

OrvaneScreens.ScreenItemPopupStep {
    property alias page: page
    property real pageHeight: 400

    title: "Step"

    OrvaneContainers.Container {
        id: page

        height: parent.height
        Rectangle { width: parent.width; height: pageHeight }
    }
}
