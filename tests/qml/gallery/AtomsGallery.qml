// A page of the gallery: the atoms in their states (the month calendar, the text-input atoms,
// status icons, status rows, the title atom, the snackbar cards), for people to look at under a
// real X server. Shown with `orvane_gallery --page AtomsGallery`.
import QtQuick
import Orvane as Orvane
import Orvane.Atoms as OrvaneAtoms
import Orvane.Bars as OrvaneBars

GalleryWindow {
    id: window

    readonly property var statusIcons: [
        { source: Orvane.Style.icons.Video.S },
        { source: Orvane.Style.icons.MotionVideo.S, color: Orvane.Style.ds4.figure.warningContrast },
        { source: Orvane.Style.icons.Warning.S, color: Orvane.Style.ds4.figure.attention },
        { source: Orvane.Style.icons.Cloud.S, color: Orvane.Style.ds4.figure.base },
        { source: Orvane.Style.icons.Mic.S, color: Orvane.Style.ds4.figure.positiveContrast }
    ]

    title: "Orvane gallery: atoms"

    // The calendar's store: the month and its records.
    QtObject {
        id: calendarStore

        property var dateTime: new Date(Date.UTC(2024, 2, 15, 12, 0))
        property var daysWithRecords: [new Date(Date.UTC(2024, 1, 27, 12)), new Date(Date.UTC(2024, 2, 4, 12)),
            new Date(Date.UTC(2024, 2, 15, 12)), new Date(Date.UTC(2024, 2, 22, 12)), new Date(Date.UTC(2024, 3, 2, 12))]

        function previousMonth() {}
        function nextMonth() {}
    }

    Row {
        x: 24
        y: 24
        spacing: 40

        Column {
            width: 380
            spacing: 12

            Caption { text: "Month calendar: selected 15, dots on days with records" }
            Item {
                width: 380
                height: 312

                Orvane.Calendar {
                    accessiblePrefix: "calendar"
                    store: calendarStore
                    locale: Qt.locale("en_GB")
                }
            }

            Caption { text: "Input atoms: label, placeholder, disabled, password" }
            Rectangle {
                width: 380
                height: inputAtoms.height + 24
                color: Orvane.Style.ds4.bg.highest

                Column {
                    id: inputAtoms

                    x: 12
                    y: 12
                    spacing: 12

                    OrvaneAtoms.AtomInput { label: "Camera name"; text: "Entrance" }
                    OrvaneAtoms.AtomInput { placeholderTextValue: "Placeholder, no label" }
                    OrvaneAtoms.AtomInput { label: "Disabled"; text: "Read only"; isEnabled: false }
                    OrvaneAtoms.AtomInput { label: "Password"; text: "secret"; isPassword: true; echoMode: TextInput.Password }
                    OrvaneAtoms.AtomInputMultiLine {
                        label: "Comment, wrapping, with a spinner"
                        text: "A longer text that wraps within the width of the atom, at word boundaries."
                        hasSpinner: true
                    }
                    OrvaneAtoms.AtomInputMultiLine { text: "Disabled, no label"; isEnabled: false }
                }
            }
        }

        Column {
            width: 360
            spacing: 12

            Caption { text: "Status icons: colours, text, wrapping, disabled" }
            OrvaneAtoms.AtomStatusIcons { model: window.statusIcons; text: "Online" }
            OrvaneAtoms.AtomStatusIcons { model: window.statusIcons.concat(window.statusIcons).concat(window.statusIcons); text: "Wraps" }
            OrvaneAtoms.AtomStatusIcons { model: window.statusIcons; text: "Disabled icons"; isEnabled: false }
            OrvaneAtoms.AtomStatusIcons { text: "Text only" }

            Caption { text: "Status rows: by status, interactive, disabled" }
            Repeater {
                model: ["DEFAULT", "WARNING", "ATTENTION", "INFO"]

                OrvaneAtoms.StatusRow {
                    required property string modelData

                    text: modelData.charAt(0) + modelData.slice(1).toLowerCase() + " status row"
                    status: Orvane.Style.ds4.status[modelData]
                }
            }
            OrvaneAtoms.StatusRow { text: "Interactive: click to retry"; interactive: true; status: Orvane.Style.ds4.status.ATTENTION }
            OrvaneAtoms.StatusRow { text: "Disabled"; isEnabled: false }

            Caption { text: "Title atom: short; two lines each at most, no ellipsis" }
            OrvaneAtoms.AtomTitle { width: 360; title: "Front door"; subtitle: "Online" }
            OrvaneAtoms.AtomTitle {
                width: 360
                title: "A long device title that needs more than two lines of text shows the first two and drops the rest, without an ellipsis, however much more it says"
                subtitle: "A long subtitle wraps onto its second line as well and drops whatever does not fit into those two lines of text, such as this"
                subtitleColor: Orvane.Style.ds4.figure.warningContrast
            }
        }

        Column {
            width: 340
            spacing: 12

            Caption { text: "Snackbars: by status, picture, placeholder" }
            Repeater {
                model: ["DEFAULT", "POSITIVE", "WARNING", "ATTENTION"]

                OrvaneBars.Snackbar {
                    required property string modelData

                    title: modelData.charAt(0) + modelData.slice(1).toLowerCase()
                    subtitle: "The export has finished"
                    status: Orvane.Style.ds4.status[modelData]
                }
            }
            OrvaneBars.Snackbar {
                title: "With a picture"
                subtitle: "and a subtitle over two lines, as the card grows with its texts"
                image: Orvane.Style.deviceImages.DOME.WHITE.Large
            }
            OrvaneBars.Snackbar {
                title: "A placeholder, no close button"
                placeholder: Orvane.Style.icons.Photo.M
                isCrossIconHidden: true
            }
            OrvaneBars.Snackbar {
                title: "A title of more than three lines is cut at the end of its third line with an ellipsis, and the card grows no further, however long the title goes on"
            }

            Caption { text: "Important snackbars, dark as their popup shows them" }
            Repeater {
                model: ["DEFAULT", "ATTENTION"]

                OrvaneBars.SnackbarImportant {
                    required property string modelData

                    title: modelData === "DEFAULT" ? "Important" : "Attention"
                    subtitle: modelData === "DEFAULT" ? "The title keeps its contrast colour" : "The title turns red"
                    status: Orvane.Style.ds4.status[modelData]
                    placeholder: modelData === "DEFAULT" ? Orvane.Style.icons.Warning.M : ""
                    color: Orvane.Style.ds4.bg.lowest
                    crossIconColor: Orvane.Style.ds4.figure.contrast
                    subtitleColor: Orvane.Style.ds4.figure.contrast
                }
            }
        }
    }
}
