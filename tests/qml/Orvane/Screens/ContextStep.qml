// A step that is given a context object.
import QtQuick
import Orvane.Screens as OrvaneScreens

OrvaneScreens.ScreenItemPopupStep {
    property var context

    title: "Context"
}
