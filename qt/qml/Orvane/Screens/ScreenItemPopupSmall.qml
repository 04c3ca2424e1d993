// The narrow popup, which can walk through steps like a small navigation stack: its first step
// (a ScreenItemPopupStep, given as a URL or a component) is loaded into the content area, and
// new steps slide in at the end of the chain. `title` is the deepest step's title.
import QtQuick
import Orvane.Screens as OrvaneScreens

OrvaneScreens.ScreenItemPopup {
    id: screenItemPopupSmall

    readonly property alias child: stepLoader.item
    property var currentChild: {
        let step = child;
        while (step && step.child)
            step = step.child;
        return step;
    }
    readonly property var currentStepIndex: child ? child.stepCounter : 0
    property alias firstStep: stepLoader.source
    property alias firstStepComponent: stepLoader.sourceComponent

    function goBack(steps = 1) {
        if (child && child.hasChild)
            child.goBack(steps);
    }

    function setChild(childSource, props) {
        if (child)
            child.setChild(childSource, props);
    }

    title: child ? child.headerTitle : ""

    // The first item of the content area: the frame sizes itself from its contentHeight.
    Loader {
        id: stepLoader

        readonly property var contentHeight: item ? item.height : 0

        width: screenItemPopupSmall.width
        onLoaded: {
            if (item instanceof OrvaneScreens.ScreenItemPopupStep)
                item.followBounds(screenItemPopupSmall);
            else if (item)
                console.error("qrc :: ERROR :: First step of ScreenItemPopupSmall must have a ScreenItemPopupStep type.");
        }
    }
}
