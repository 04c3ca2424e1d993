// A page of the gallery: the text inputs (single-line, search, multi-line) in their states, the
// picker inputs with one list open, and the two picker rows, for people to look at under a real X
// server. Shown with `orvane_gallery --page InputsGallery`.
import QtQuick
import Orvane as Orvane
import Orvane.Components.Rows as OrvaneRows
import Orvane.Controls as OrvaneControls

GalleryWindow {
    id: window

    readonly property var cities: ["Amsterdam", "Berlin", "Bern", "Bonn", "Bratislava", "Brussels", "Bucharest",
        "Budapest", "Copenhagen", "Dublin"]

    title: "Orvane gallery: inputs and pickers"

    // The lists open once the window shows, as a click on their fields opens them.
    Timer {
        interval: 100
        running: true
        onTriggered: {
            openRow.togglePopup();
            openPicker.popup.open();
        }
    }

    Row {
        x: 24
        y: 24
        spacing: 40

        Column {
            width: 380
            spacing: 12

            Caption { text: "Single-line input: label, placeholder, error, icon, disabled" }
            OrvaneControls.InputSingleLine { labelText: "Camera name"; atomInput.text: "Entrance" }
            OrvaneControls.InputSingleLine { atomInput.placeholderTextValue: "Placeholder, no label" }
            OrvaneControls.InputSingleLine {
                labelText: "Port"
                atomInput.text: "80a"
                errorText: "Only digits are allowed"
            }
            OrvaneControls.InputSingleLine {
                labelText: "Password, with its icon, on a rounded plate"
                atomInput.text: "secret"
                atomInput.echoMode: TextInput.Password
                iconSource: Orvane.Style.icons.ViewOff.M
                radius: Orvane.Style.rounding
            }
            OrvaneControls.InputSingleLine { labelText: "Disabled"; atomInput.text: "Read only"; isEnabled: false }

            Caption { text: "Search input: empty, with text, without its band" }
            OrvaneControls.InputSearch {}
            OrvaneControls.InputSearch { atomInput.text: "Front door" }
            OrvaneControls.InputSearch { atomInput.text: "No band"; hasBackground: false }
        }

        Column {
            width: 380
            spacing: 12

            Caption { text: "Multi-line input: label, error, disabled" }
            OrvaneControls.InputMultiLine {
                labelText: "Comment"
                atomInputMultiLine.text: "A comment of more than one line wraps within the input, which grows with it."
            }
            OrvaneControls.InputMultiLine {
                labelText: "Required"
                errorText: "This field is required"
            }
            // The input is dimmed by an enclosing item that is disabled.
            Item {
                width: parent.width
                height: disabledComment.height
                enabled: false

                OrvaneControls.InputMultiLine {
                    id: disabledComment

                    labelText: "Disabled"
                    atomInputMultiLine.text: "Read only"
                }
            }

            Caption { text: "Picker inputs: committed, with a suffix, a pair, disabled" }
            OrvaneControls.InputPicker { title: "City"; model: window.cities; currentIndex: 2 }
            OrvaneControls.InputPicker { title: "Duration"; model: [5, 10, 30]; suffix: " s"; currentIndex: 1 }
            OrvaneControls.InputPickerDouble {
                width: 380
                leftPicker.title: "From"
                leftPicker.model: ["08:00", "09:00", "10:00"]
                leftPicker.currentIndex: 0
                rightPicker.title: "To"
                rightPicker.model: ["17:00", "18:00", "19:00"]
                rightPicker.currentIndex: 1
            }
            OrvaneControls.InputPicker { title: "Disabled"; model: window.cities; currentIndex: 0; isEnabled: false }
        }

        Column {
            width: 380
            spacing: 12

            Caption { text: "Picker rows: secondary, navigation bar" }
            OrvaneRows.SettingsTitleSecondaryPicker { title: "Resolution"; model: ["720p", "1080p", "4K"]; currentIndex: 1 }
            OrvaneRows.SettingsNavBarPicker { title: "Camera: "; model: ["Front", "Back", "Garage"]; currentIndex: 2 }

            Caption { text: "Open lists: a picker row's, with its comment" }
            OrvaneRows.SettingsTitleSecondaryPicker {
                id: openRow

                title: "Recording"
                model: ["Continuous", "On motion"]
                commentText: "Applies to every camera of the site"
            }
            // Room for the row's list, which opens over what lies below.
            Item {
                width: 1
                height: 110
            }

            Caption { text: "and a picker input's, on the committed value" }
            OrvaneControls.InputPicker {
                id: openPicker

                title: "City"
                model: window.cities.slice(0, 6)
                currentIndex: 3
            }
        }
    }
}
