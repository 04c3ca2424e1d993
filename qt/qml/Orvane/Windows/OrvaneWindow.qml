// The base window document of the library: the native window with the title bar across its top
// and a body, loaded from `bodyComponent`, below it; in full screen the bar hides and the body
// covers the whole window. Documents instantiate one of the sized variants.
import QtQuick
import QtQuick.Controls.Basic
import Orvane as Orvane
import Orvane.Windows as OrvaneWindows

OrvaneWindows.Window {
    id: window

    property string accessiblePrefix: "orvane_window"
    property Component bodyComponent: null
    property Item focusItem: null
    property string iconSource: ""
    // Offered to documents; the window itself does not use it.
    property bool isDragging: false
    property bool showFps: false
    property alias statusBarComponent: statusBar
    property string statusBarTitle: ""

    function restoreFocusItem() {
        if (focusItem) {
            console.log("Restoring focusItem", focusItem);
            focusItem.forceActiveFocus();
        } else {
            console.log("No Item to restore focus", focusItem);
        }
    }

    color: Orvane.Style.ds4.bg.lowest
    title: statusBar.title
    trafficLightsMargin: Qt.size(16, 0)

    // Accessible attaches only to items: the window's content item stands for the window, which a
    // screen reader names by its title already.
    Binding {
        target: window.contentItem
        property: "objectName"
        value: window.accessiblePrefix + "_area"
    }

    Binding {
        target: window.contentItem
        property: "Accessible.role"
        value: Accessible.Window
    }

    // A handler on the window itself would not load: the signal is a revisioned one.
    Connections {
        target: window

        function onActiveFocusItemChanged() {
            console.log("activeFocusItem", window.activeFocusItem);
        }
    }

    // The title bar's own ground, so that a document may give the window its body's colour: the
    // window clears itself to that colour before every frame anyway, where a body of that colour
    // drawn over the whole window cost a software renderer a good part of each frame of a video.
    Rectangle {
        width: window.width
        height: statusBar.height
        visible: statusBar.visible
        color: Orvane.Style.ds4.bg.lowest
    }

    Orvane.StatusBar {
        id: statusBar

        height: 32
        iconSource: window.iconSource
        showFps: window.showFps
        title: window.statusBarTitle
        width: window.width
        window: window
    }

    Loader {
        id: bodyLoader

        anchors.fill: parent
        anchors.topMargin: statusBar.visible ? statusBar.height : 0
        sourceComponent: window.bodyComponent
    }
}
