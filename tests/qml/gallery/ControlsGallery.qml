// A window that shows the library's further controls in their states: small contained,
// contained rectangular, text rectangle and row buttons, every mini-button preset, the selection
// mark and the switch. Shown with `orvane_gallery --page ControlsGallery`.
import QtQuick
import Orvane as Orvane
import Orvane.Controls as OrvaneControls

GalleryWindow {
    id: window

    readonly property var statuses: [
        { name: "DEFAULT", code: Orvane.Style.ds4.status.DEFAULT },
        { name: "ATTENTION", code: Orvane.Style.ds4.status.ATTENTION },
        { name: "SECONDARY", code: Orvane.Style.ds4.status.SECONDARY },
        { name: "TRANSLUCENT", code: Orvane.Style.ds4.status.TRANSLUCENT },
        { name: "WARNING", code: Orvane.Style.ds4.status.WARNING }
    ]

    // A settings page's plate: the switch's track (bg.low) shows on it.
    color: Orvane.Style.ds4.bg.base
    title: "Orvane controls gallery"

    Row {
        x: 24
        y: 24
        spacing: 32

        Column {
            width: 600
            spacing: 12

            Caption { text: "Small contained buttons: by status, then disabled" }
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: window.statuses
                    OrvaneControls.ButtonContainedSmall {
                        required property var modelData
                        status: modelData.code
                        icon: Orvane.Style.icons.Burger.M
                        text: modelData.name
                    }
                }
                OrvaneControls.ButtonContainedSmall { icon: Orvane.Style.icons.Check.M }
                OrvaneControls.ButtonContainedSmall { text: "Off"; isEnabled: false }
            }

            Caption { text: "Contained rectangular buttons" }
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: window.statuses.slice(0, 2)
                    OrvaneControls.ButtonContainedRect {
                        required property var modelData
                        status: modelData.code
                        icon: Orvane.Style.icons.Download.M
                        text: "Export " + modelData.name.toLowerCase()
                    }
                }
                OrvaneControls.ButtonContainedRect { text: "Pressed look"; disableClickColorChange: true; showPress: true }
                OrvaneControls.ButtonContainedRect { text: "Icon right"; icon: Orvane.Style.icons.ChevronRight.M; isIconLeft: false }
                OrvaneControls.ButtonContainedRect { text: "Disabled"; isEnabled: false }
                OrvaneControls.ButtonContainedRect { text: "Loading"; isLoading: true }
            }

            Caption { text: "Text rectangle buttons" }
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: window.statuses.slice(0, 2)
                    OrvaneControls.ButtonTextRect {
                        required property var modelData
                        status: modelData.code
                        icon: Orvane.Style.icons.Info.M
                        text: "Details " + modelData.name.toLowerCase()
                    }
                }
                OrvaneControls.ButtonTextRect { text: "Disabled"; isEnabled: false }
            }

            Caption { text: "Row buttons" }
            Column {
                width: 400
                spacing: 1
                OrvaneControls.ButtonRow { width: parent.width; text: "Add a camera" }
                OrvaneControls.ButtonRow { width: parent.width; text: "Remove"; status: Orvane.Style.ds4.status.ATTENTION }
                OrvaneControls.ButtonRowLeftAlign { width: parent.width; text: "Left-aligned row" }
                OrvaneControls.ButtonRow { width: parent.width; text: "Disabled"; isEnabled: false }
            }
        }

        Column {
            width: 600
            spacing: 12

            Caption { text: "Mini buttons: every preset, no preset, disabled, loading" }
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: Object.keys(Orvane.Style.ds4.buttonMini)
                    OrvaneControls.ButtonMini {
                        required property string modelData
                        style: Orvane.Style.ds4.buttonMini[modelData]
                    }
                }
                OrvaneControls.ButtonMini {}
                OrvaneControls.ButtonMini { style: Orvane.Style.ds4.buttonMini.search; isEnabled: false }
                OrvaneControls.ButtonMini { style: Orvane.Style.ds4.buttonMini.search; isLoading: true }
            }

            Caption { text: "Selection marks: single on, multiple on, multiple off, disabled" }
            Row {
                spacing: 16
                OrvaneControls.Select {}
                OrvaneControls.Select { isMultiSelection: true }
                OrvaneControls.Select { isMultiSelection: true; isChecked: false }
                OrvaneControls.Select { isEnabled: false }
            }

            Caption { text: "Switches: off, on, on attention, disabled, loading" }
            Row {
                spacing: 16
                OrvaneControls.Switch {}
                OrvaneControls.Switch { checked: true }
                OrvaneControls.Switch { checked: true; status: Orvane.Style.ds4.status.ATTENTION }
                OrvaneControls.Switch { checked: true; isEnabled: false }
                OrvaneControls.Switch { isLoading: true }
            }
        }
    }
}
