// A page of the gallery: the player's buttons, badges, image atoms, navigation bar,
// component base and small objects, each in its states, for people to look at under a real X
// server.
import QtQuick
import Orvane as Orvane
import Orvane.Atoms as OrvaneAtoms
import Orvane.Bars as OrvaneBars
import Orvane.Components as OrvaneComponents
import Orvane.Controls as OrvaneControls
import Orvane.Objects as OrvaneObjects

GalleryWindow {
    id: window

    title: "Orvane gallery: controls and atoms"

    Row {
        x: 24
        y: 24
        spacing: 40

        Column {
            width: 560
            spacing: 12

            Caption { text: "Player bar button: icon, label, both, empty, active, disabled" }
            Flow {
                width: parent.width
                spacing: 12
                Labelled { label: "icon"; OrvaneControls.ButtonContainedRectMedium { icon: Orvane.Style.icons.Start.M } }
                Labelled { label: "label"; OrvaneControls.ButtonContainedRectMedium { text: "1X" } }
                Labelled { label: "both"; OrvaneControls.ButtonContainedRectMedium { icon: Orvane.Style.icons.Info.M; text: "Info" } }
                Labelled { label: "label left"; OrvaneControls.ButtonContainedRectMedium { icon: Orvane.Style.icons.Info.M; text: "Info"; isIconLeft: false } }
                Labelled { label: "empty"; OrvaneControls.ButtonContainedRectMedium {} }
                Labelled { label: "active"; OrvaneControls.ButtonContainedRectMedium { icon: Orvane.Style.icons.Photo.M; text: "Shot"; isActive: true } }
                Labelled { label: "disabled"; OrvaneControls.ButtonContainedRectMedium { icon: Orvane.Style.icons.Next.M; isEnabled: false } }
            }

            Caption { text: "Icon button: tinted, attention, disabled, check box off and on" }
            Row {
                spacing: 24
                Labelled { label: "tinted"; OrvaneControls.ButtonIcon { source: Orvane.Style.icons.Cross.M } }
                Labelled { label: "attention"; OrvaneControls.ButtonIcon { source: Orvane.Style.icons.Cross.M; color: Orvane.Style.ds4.figure.attention } }
                Labelled { label: "disabled"; OrvaneControls.ButtonIcon { source: Orvane.Style.icons.Cross.M; isEnabled: false } }
                Labelled { label: "box off"; OrvaneControls.ButtonIcon { isCheckbox: true } }
                Labelled { label: "box on"; OrvaneControls.ButtonIcon { isCheckbox: true; isChecked: true } }
                Labelled { label: "box on, disabled"; OrvaneControls.ButtonIcon { isCheckbox: true; isChecked: true; isEnabled: false } }
            }

            Caption { text: "Contained pill: default, icon, attention, loading, disabled" }
            Flow {
                width: parent.width
                spacing: 12
                OrvaneControls.ButtonContained { text: "Open video" }
                OrvaneControls.ButtonContained { text: "Open"; icon: Orvane.Style.icons.Check.S }
                OrvaneControls.ButtonContained { text: "Delete"; status: Orvane.Style.ds4.status.ATTENTION }
                OrvaneControls.ButtonContained { text: "Loading"; isLoading: true }
                OrvaneControls.ButtonContained { text: "Disabled"; isEnabled: false }
                OrvaneControls.ButtonContained { icon: Orvane.Style.icons.Check.S }
            }

            Caption { text: "Outlined pill: default, icon, attention, loading, disabled" }
            Flow {
                width: parent.width
                spacing: 12
                OrvaneControls.ButtonOutlined { text: "Cancel" }
                OrvaneControls.ButtonOutlined { text: "Later"; icon: Orvane.Style.icons.Check.S }
                OrvaneControls.ButtonOutlined { text: "Delete"; status: Orvane.Style.ds4.status.ATTENTION }
                OrvaneControls.ButtonOutlined { text: "Loading"; isLoading: true }
                OrvaneControls.ButtonOutlined { text: "Disabled"; isEnabled: false }
            }

            Caption { text: "Badges: label by status, pill by status, disabled" }
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: ["DEFAULT", "SECONDARY", "POSITIVE", "WARNING", "ATTENTION", "HAZARD", "INFO"]
                    OrvaneAtoms.BadgeLabelContained {
                        required property string modelData
                        text: modelData
                        status: Orvane.Style.ds4.status[modelData]
                    }
                }
                OrvaneAtoms.BadgeLabelContained { text: "DISABLED"; isEnabled: false }
            }
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: ["DEFAULT", "SECONDARY", "POSITIVE", "WARNING", "ATTENTION", "HAZARD", "INFO"]
                    OrvaneAtoms.Badge {
                        required property string modelData
                        text: modelData.toLowerCase()
                        status: Orvane.Style.ds4.status[modelData]
                    }
                }
                OrvaneAtoms.Badge { text: "disabled"; isEnabled: false }
            }

            Caption { text: "Navigation bar, component base" }
            Item {
                width: parent.width
                height: 64
                OrvaneBars.NavBarDesktop {
                    title: "Device information"
                    leftIcon: Orvane.Style.icons.Back.M
                    rightFirstIcon: Orvane.Style.icons.Settings.M
                    rightSecondIcon: Orvane.Style.icons.Cross.M
                }
            }
            Row {
                spacing: 12
                OrvaneComponents.OrvaneComponent { width: 170; height: 48; Orvane.Text { anchors.centerIn: parent; text: "default" } }
                OrvaneComponents.OrvaneComponent { width: 170; height: 48; isSelected: true; Orvane.Text { anchors.centerIn: parent; text: "selected" } }
                OrvaneComponents.OrvaneComponent { width: 170; height: 48; color: Orvane.Style.ds4.bg.high; Orvane.Text { anchors.centerIn: parent; text: "own colour" } }
            }
        }

        Column {
            width: 600
            spacing: 12

            Caption { text: "Image atoms: kinds, status badges, loading, disabled" }
            Grid {
                columns: 4
                spacing: 8
                Repeater {
                    model: [
                        { label: "illustration", kind: 0, status: 0 },
                        { label: "placeholder", kind: 1, status: 0 },
                        { label: "attention", kind: 2, status: 0 },
                        { label: "unknown kind", kind: 7, status: 0 },
                        { label: "positive", kind: 0, status: 2 },
                        { label: "warning", kind: 0, status: 3 },
                        { label: "error", kind: 2, status: 5 },
                        { label: "loading, disabled", kind: 0, status: 2, loading: true, disabled: true }
                    ]
                    Labelled {
                        required property var modelData
                        label: modelData.label
                        Item {
                            width: 140
                            height: 136
                            OrvaneAtoms.PlugImageCircle {
                                icon: Orvane.Style.illustrations.NoChannelsAccess.XL
                                illustrationKind: modelData.kind
                                status: modelData.status
                                isLoading: modelData.loading === true
                                isEnabled: modelData.disabled !== true
                            }
                        }
                    }
                }
            }
            Row {
                spacing: 12
                OrvaneAtoms.ImageSquareSmall { placeholder: Orvane.Style.icons.Photo.M }
                OrvaneAtoms.ImageSquareSmall { source: Orvane.Style.deviceImages.DOME.WHITE.Large }
                OrvaneAtoms.ImageSquareSmall { placeholder: Orvane.Style.icons.User.M; isEnabled: false }
            }

            Caption { text: "Small objects: link button, spinner, calendar days" }
            Row {
                spacing: 16
                OrvaneObjects.ButtonSelect { text: "Select all" }
                OrvaneObjects.ButtonSelect { text: "Disabled"; isEnabled: false }
                OrvaneObjects.SpinnerMedium {}
            }
            Row {
                Repeater {
                    model: [
                        { day: "14", state: 0, event: true },
                        { day: "15", state: 1, event: true },
                        { day: "16", state: 2, event: true },
                        { day: "17", state: 9, event: false }
                    ]
                    OrvaneObjects.CalendarDay {
                        required property var modelData
                        day: modelData.day
                        calendarDayState: modelData.state
                        hasEvent: modelData.event
                    }
                }
            }
        }
    }
}
