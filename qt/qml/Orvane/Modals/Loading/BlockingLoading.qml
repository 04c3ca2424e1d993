// Covers its parent while an operation runs: a dimming layer, a spinner plate and a mouse area
// that catches the pointer. Once started it stays at least `minTime` milliseconds, so that a
// short operation does not make it flash. Its content exists only while it is shown.
import QtQuick
import Orvane as Orvane
import Orvane.Objects as OrvaneObjects

Loader {
    id: blockingLoading

    property var __version__: 4.16
    property var accessiblePrefix: ""
    property bool hasBackgroundRadius: false
    property bool isLoading: false
    property int minTime: 500
    property bool startOnCompleted: false
    property var startOnCompletedCallback: function () {
        blockingLoading.startit();
    }
    property var startSignals: []
    property var stopSignals: []

    function startit() {
        isLoading = true;
        // A second start within the minimum time does not lengthen it.
        if (minTime !== 0 && !minTimeTimer.running)
            minTimeTimer.start();
        active = true;
    }

    function stopit() {
        isLoading = false;
        if (minTimeTimer.running)
            return;
        active = false;
    }

    active: false
    asynchronous: true
    anchors.fill: parent
    z: 1000

    // The lint of Qt 6.4 takes this document's ids in a component for unqualified names.
    // qmllint disable unqualified
    sourceComponent: Item {
        Rectangle {
            objectName: "dim"
            anchors.fill: parent
            color: Orvane.Style.ds4.bg.overlay
            radius: blockingLoading.hasBackgroundRadius ? 8 : 0
        }

        Rectangle {
            anchors.centerIn: parent
            width: 64
            height: 64
            radius: 8
            color: Orvane.Style.ds4.bg.base

            objectName: blockingLoading.accessiblePrefix + "_loading_area"
            Accessible.role: Accessible.Graphic
            Accessible.ignored: true

            OrvaneObjects.SpinnerMedium {
                anchors.centerIn: parent
                accessiblePrefix: blockingLoading.accessiblePrefix + "_loading"
            }
        }

        // Topmost, so that presses and hovering over the covered area reach nothing beneath.
        Orvane.MouseArea {
            cursorShape: Qt.ArrowCursor
        }
    }
    // qmllint enable unqualified

    Timer {
        id: minTimeTimer

        interval: blockingLoading.minTime
        repeat: false
        // The lint of Qt 6.4 knows no Timer (QtQml) and so no handler of it.
        onTriggered: { // qmllint disable unqualified
            if (!blockingLoading.isLoading)
                blockingLoading.active = false;
        }
    }

    Component.onCompleted: {
        for (const signal of startSignals)
            signal.connect(blockingLoading.startit);
        for (const signal of stopSignals)
            signal.connect(blockingLoading.stopit);
        if (startOnCompleted)
            startOnCompletedCallback();
    }
}
