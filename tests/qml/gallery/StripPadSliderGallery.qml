// A page of the gallery: the tab strip, the pan-tilt-zoom pad and the export-range slider, for
// people to look at under a real X server. Shown with `orvane_gallery --page StripPadSliderGallery`.
import QtQuick
import Orvane as Orvane
import Orvane.Controls as OrvaneControls
import Orvane.Timeline as OrvaneTimeline

GalleryWindow {
    id: window

    // The tab entries of names, or of entries given whole.
    function tabs(names) {
        return names.map(name => typeof name === "string" ? { name: name } : name);
    }

    title: "Orvane gallery: tab strip, pan-tilt-zoom pad, export slider"

    // A camera that can do everything and ignores the commands.
    QtObject {
        id: cameraStore

        property bool canPantilt: true
        property bool canFocus: true
        property bool haveHomePosition: true

        function pantilt(x, y) {}
        function zoom(speed) {}
        function focus(speed) {}
        function stop() {}
        function goHome() {}
        function saveHome() {}
    }

    QtObject {
        id: cameraWithoutControls

        property bool canPantilt: false
        property bool canFocus: false
        property bool haveHomePosition: false
    }

    component Strip: OrvaneControls.Folders {
        width: 560
        height: 48
    }

    // A timeline as the handles expect their host: the ids `root`, `view`, `exportStore` and the
    // two handles, and on the root `resolution`, `timestamp`, the flag `isExportSliderMoving` and
    // `setTimestamp`.
    component ExportTimeline: Rectangle {
        id: root

        readonly property real timestamp: 0
        property real resolution: 1000
        property bool isExportSliderMoving: false

        function setTimestamp(ts) {}

        width: 560
        height: 64
        color: Orvane.Style.ds4.bg.base

        QtObject {
            id: exportStore

            property real exportMinDuration: 60000
            property real exportMaxDuration: 300000
            property real startDateTs: 0
            property real endDateTs: 0

            function requestSeek(leftMoved) {}
        }

        Item {
            id: view

            anchors.fill: parent

            OrvaneTimeline.SliderControl {
                id: leftSliderControl

                isleftSlider: true
                sliderBorder: 10
                x: 120
            }

            OrvaneTimeline.SliderControl {
                id: rightSliderControl

                sliderBorder: 10
                x: 380
            }

            OrvaneTimeline.SliderBody {}
        }
    }

    Row {
        x: 24
        y: 24
        spacing: 40

        Column {
            width: 560
            spacing: 12

            Caption { text: "Tab strip: the first tab current, badges" }
            Strip { model: window.tabs(["Live", { name: "Events", badge: "12" }, "Recordings", { name: "Alarms", badge: "3" }]) }

            Caption { text: "Tab strip: more tabs than fit, the current one scrolled into view" }
            Strip {
                model: window.tabs(["Entrance hall", "Parking lot", "Garden", "Garage", "Warehouse", "Back office",
                    "Reception", "Roof terrace", "Basement"])
                currentIndex: 7
            }

            Caption { text: "Tab strip: disabled" }
            Strip { model: window.tabs(["Day", "Week", "Month"]); currentIndex: 1; isEnabled: false }

            Caption { text: "Export slider: the two handles and the band between them" }
            ExportTimeline {}
        }

        Column {
            width: 300
            spacing: 12

            Caption { text: "Pan-tilt-zoom pad: every control" }
            OrvaneControls.PtzExtended { width: 300; store: cameraStore }

            Caption { text: "Pan-tilt-zoom pad: a camera without controls" }
            OrvaneControls.PtzExtended { width: 300; store: cameraWithoutControls }
        }
    }
}
