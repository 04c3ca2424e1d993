// One step of a multi-step popup. It shows its content in a main view and can load one child
// step, which slides in from the right while the main view slides out to the left, and out
// again on the way back. A step with a child hands new steps and go-back requests on to it, so
// the deepest step is the one shown. Its height is its content's, between the popup's
// minStepHeight and maxStepHeight, or its child's while it has one: whoever loads a step (the
// popup, or the step before it) hands it those bounds.
import QtQuick
import QtQuick.Layouts
import Orvane.Modals.Loading as OrvaneModals
import Orvane.Screens as OrvaneScreens

Item {
    id: screenItemPopupStep

    property var accessiblePrefix: child ? child.accessiblePrefix : ""
    property alias blockingLoading: blockingLoading
    readonly property alias child: childLoader.item
    property real contentHeight: mainView.contentHeight
    default property alias data: mainView.data
    readonly property bool hasChild: child !== null && child.x === 0
    property real maxStepHeight: 0
    property real minStepHeight: 0
    // A child of another type (reported when pushed) has no title and no steps of its own.
    readonly property string headerTitle: child ? child.headerTitle ?? "" : title
    readonly property int stepCounter: hasChild ? (child.stepCounter ?? 0) + 1 : 0
    property string title: ""

    // The bounds on the step's height follow those of `holder`: the popup, or the step before.
    function followBounds(holder) {
        maxStepHeight = Qt.binding(() => holder.maxStepHeight);
        minStepHeight = Qt.binding(() => holder.minStepHeight);
    }

    // Refused (false) while a slide of this step runs; nothing is queued.
    function setChild(childSource, props) {
        if (mainSlide.running || childSlide.running)
            return false;
        return setChildWithForce(childSource, props);
    }

    // A source pushes a new step at the end of the chain; an empty one slides this step's
    // child out.
    function setChildWithForce(childSource, props) {
        mainSlide.stop();
        childSlide.stop();
        const isPush = childSource !== undefined && childSource !== null && childSource.toString() !== "";
        if (isPush) {
            if (child)
                return child.setChild(childSource, props);
            if (props)
                childLoader.setSource(childSource, props);
            else
                childLoader.source = childSource;
            // The document's own type, named unqualified: the module's qualified name of it is
            // not usable inside the document itself.
            if (child instanceof ScreenItemPopupStep) {
                child.followBounds(screenItemPopupStep);
                child.forceActiveFocus();
            } else {
                console.error("qrc :: ERROR :: Child of ScreenItemPopupStep must have a ScreenItemPopupStep type.");
            }
        }
        mainSlide.from = isPush ? 0 : -mainView.width;
        mainSlide.to = isPush ? -mainView.width : 0;
        childSlide.from = isPush ? childLoader.width : 0;
        childSlide.to = isPush ? 0 : childLoader.width;
        mainSlide.start();
        childSlide.start();
        return true;
    }

    function setChildWithContext(context) {
        setChild(context.qml, { context: context });
    }

    function goBack(steps = 1) {
        if (hasChild)
            child.goBack(steps);
        else if (parent && typeof parent.goBack === "function")
            parent.goBack(steps);
    }

    width: parent ? parent.width : 0
    height: implicitHeight
    implicitHeight: {
        if (child)
            return childLoader.height;
        return Math.min(maxStepHeight, Math.max(minStepHeight, contentHeight));
    }
    clip: true

    Layout.fillWidth: true
    Layout.fillHeight: true

    PropertyAnimation {
        id: mainSlide

        target: mainView
        property: "x"
        duration: childSlide.additionalStepsForGoBack > 0 ? 0 : 200
    }

    PropertyAnimation {
        id: childSlide

        // Steps still to go back once this slide-out is over: their slides take no time.
        property int additionalStepsForGoBack: 0

        target: childLoader.item
        property: "x"
        duration: additionalStepsForGoBack > 0 ? 0 : 200
        onFinished: {
            if (to !== childLoader.width)
                return;
            childLoader.source = "";
            if (additionalStepsForGoBack === 0)
                return;
            const above = screenItemPopupStep.parent;
            if (above && typeof above.goBack === "function")
                above.goBack(additionalStepsForGoBack);
            else
                // Asked for more steps than the chain had: the first step's later slides take
                // their time again.
                additionalStepsForGoBack = 0;
        }
    }

    Item {
        id: mainView

        readonly property real contentHeight: {
            const first = children.length > 0 ? children[0] : null;
            return first && first.contentHeight ? first.contentHeight : maxStepHeight;
        }

        width: screenItemPopupStep.width
        height: screenItemPopupStep.height
    }

    OrvaneModals.BlockingLoading {
        id: blockingLoading

        anchors.fill: mainView
        accessiblePrefix: screenItemPopupStep.accessiblePrefix
    }

    Loader {
        id: childLoader

        // Slides the child out; with more steps, the slides take no time and the request
        // walks on up the chain once the child is gone.
        function goBack(steps = 1) {
            childSlide.additionalStepsForGoBack = steps - 1;
            screenItemPopupStep.setChildWithForce("");
        }

        width: screenItemPopupStep.width
    }
}
