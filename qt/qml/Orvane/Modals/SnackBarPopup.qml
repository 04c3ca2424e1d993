// A short notice in the window's bottom-right corner: a snackbar card that slides up from the
// bottom edge once the popup has faded in, stays five seconds from its creation, slides down and
// closes the popup, which then destroys itself. The card's cross ends the notice early. It is the
// narrow popup without dim, frame or header; the window behind keeps taking input and its keys.
import QtQuick
import QtQuick.Controls
import Orvane as Orvane
import Orvane.Bars as OrvaneBars
import Orvane.Screens as OrvaneScreens
import Orvane.internal as OrvaneInternal

OrvaneScreens.ScreenItemPopupSmall {
    id: snackBarPopup

    property color color: Orvane.Style.ds4.bg.lowest
    property color crossIconColor: Orvane.Style.ds4.figure.contrast
    property var status: Orvane.Style.ds4.status.DEFAULT
    property var subtitle: ""
    property color subtitleColor: Orvane.Style.ds4.figure.contrast
    // Replaces the frame's title, which follows the steps: here it is the card's first line.
    property var title: ""

    // Setting y cuts its binding to `opened`: once sliding out, the popup stays down.
    function slideOut() {
        displayTimer.stop();
        y = parent.height;
        closeTimer.start();
    }

    width: 340
    height: barLoader.item ? barLoader.item.height : 0
    x: parent.width - width - 24
    y: opened ? parent.height - height - 24 : parent.height
    anchors.centerIn: undefined
    // Shown without taking the focus: the keys of the page under it keep working.
    focus: false
    modal: false
    closePolicy: Popup.NoAutoClose
    background: Item {}
    header: Item {}
    footer: Item {}

    Behavior on y {
        PropertyAnimation { duration: 100 }
    }

    // The lint of Qt 6.4 takes this document's ids in a component for unqualified names.
    // qmllint disable unqualified
    Component {
        id: snackbarComponent

        OrvaneBars.SnackbarImportant {
            accessiblePrefix: snackBarPopup.accessiblePrefix
            color: snackBarPopup.color
            crossIconColor: snackBarPopup.crossIconColor
            status: snackBarPopup.status
            subtitle: snackBarPopup.subtitle
            subtitleColor: snackBarPopup.subtitleColor
            title: snackBarPopup.title
        }
    }
    // qmllint enable unqualified

    OrvaneInternal.FrameSlot {
        id: barLoader

        requiredType: OrvaneBars.Snackbar
        typeError: "snackbarComponent must be a Snackbar instance."
        sourceComponent: snackbarComponent
        onRefused: closeTimer.start()
    }

    Connections {
        target: barLoader.item
        // A card of the wrong type has no cross; it is unloaded at once.
        ignoreUnknownSignals: true

        function onCrossButtonClicked() {
            snackBarPopup.slideOut();
        }
    }

    // Counts from the popup's creation, not from its opening.
    Timer {
        id: displayTimer

        interval: 5000
        running: true
        // The lint of Qt 6.4 knows no Timer (QtQml) and so no handler of it.
        onTriggered: snackBarPopup.slideOut() // qmllint disable unqualified
    }

    // As long as the slide-out.
    Timer {
        id: closeTimer

        interval: 100
        // The lint of Qt 6.4 knows no Timer (QtQml) and so no handler of it.
        onTriggered: snackBarPopup.close() // qmllint disable unqualified
    }
}
