// A page of the gallery: the navigation rows and the information rows in their states, for
// people to look at under a real X server. Shown with `orvane_gallery --page RowsGallery`.
import QtQuick
import Orvane as Orvane
import Orvane.Components.Rows as OrvaneRows

GalleryWindow {
    id: window

    readonly property var statuses: ["DEFAULT", "SECONDARY", "POSITIVE", "WARNING", "ATTENTION", "HAZARD"]

    title: "Orvane gallery: navigation and information rows"
    color: Orvane.Style.ds4.bg.base

    Row {
        x: 24
        y: 24
        spacing: 40

        Column {
            width: 380
            spacing: 12

            Caption { text: "Primary navigation: icon, status, selected, disabled" }
            Column {
                width: parent.width
                spacing: 1

                OrvaneRows.SettingsTitlePrimaryNavigation { title: "Cameras"; subtitle: "12 devices"; icon: Orvane.Style.icons.Video.M }
                OrvaneRows.SettingsTitlePrimaryNavigation { title: "Storage"; subtitle: "Almost full"; status: Orvane.Style.ds4.status.WARNING }
                OrvaneRows.SettingsTitlePrimaryNavigation { title: "Selected, no subtitle"; isSelected: true }
                OrvaneRows.SettingsTitlePrimaryNavigation { title: "Disabled"; subtitle: "Not available"; isEnabled: false }
            }

            Caption { text: "Secondary navigation: caption over value, by status" }
            Column {
                width: parent.width
                spacing: 1

                Repeater {
                    model: window.statuses.slice(0, 5)

                    OrvaneRows.SettingsTitleSecondaryNavigation {
                        required property string modelData

                        title: "Status " + modelData.toLowerCase()
                        subtitle: "Value"
                        status: Orvane.Style.ds4.status[modelData]
                        icon: modelData === "DEFAULT" ? Orvane.Style.icons.Settings.M : ""
                    }
                }
            }

            Caption { text: "Information row that leads somewhere" }
            Column {
                width: parent.width
                spacing: 1

                OrvaneRows.InfoTitleSecondaryNavigation { title: "Firmware"; subtitle: "2.4.1"; icon: Orvane.Style.icons.Info.M }
                OrvaneRows.InfoTitleSecondaryNavigation { title: "Update"; subtitle: "Available"; status: Orvane.Style.ds4.status.POSITIVE }
            }
        }

        Column {
            width: 380
            spacing: 12

            Caption { text: "Primary information: badge, attention, icon" }
            Column {
                width: parent.width
                spacing: 1

                OrvaneRows.InfoTitlePrimary { title: "Front door"; subtitle: "Bullet camera"; badgeText: "OFFLINE" }
                OrvaneRows.InfoTitlePrimary { title: "Tampered recording"; subtitle: "The signature does not match"; status: Orvane.Style.ds4.status.ATTENTION }
                OrvaneRows.InfoTitlePrimary { title: "With an icon"; icon: Orvane.Style.icons.Video.M }
            }

            Caption { text: "Secondary information: value by status" }
            Column {
                width: parent.width
                spacing: 1

                Repeater {
                    model: window.statuses

                    OrvaneRows.InfoTitleSecondary {
                        required property string modelData

                        title: "Status " + modelData.toLowerCase()
                        subtitle: "Value of the fact"
                        status: Orvane.Style.ds4.status[modelData]
                        icon: modelData === "DEFAULT" ? Orvane.Style.icons.Hub.M : ""
                    }
                }
                OrvaneRows.InfoTitleSecondaryButtonIcon {
                    title: "Device ID"
                    subtitle: "A1B2C3D4E5"
                    buttonIconSource: Orvane.Style.icons.Kebab.M
                }
            }
        }

        Column {
            width: 380
            spacing: 12

            Caption { text: "Download rows: by mini-button preset" }
            Column {
                width: parent.width
                spacing: 1

                OrvaneRows.InfoDownloading { title: "Export 12:00–12:05"; subtitle: "Ready to download"; styleButton: Orvane.Style.ds4.buttonMini.download }
                OrvaneRows.InfoDownloading {
                    title: "Export 13:00–13:30"
                    subtitle: "Failed"
                    subtitleColor: Orvane.Style.ds4.figure.attention
                    styleButton: Orvane.Style.ds4.buttonMini.impulseAttention
                }
            }

            Caption { text: "Icon over a caption; only the icon where the parent is low" }
            Row {
                spacing: 12

                Rectangle {
                    width: 180
                    height: 120
                    color: Orvane.Style.ds4.bg.highest

                    OrvaneRows.InfoContainerIcon {
                        anchors.centerIn: parent
                        icon.source: Orvane.Style.icons.Cloud.M
                        icon.color: Orvane.Style.ds4.figure.interactive
                        textElement.text: "No recordings"
                    }
                }
                Rectangle {
                    width: 180
                    height: 60
                    color: Orvane.Style.ds4.bg.highest

                    OrvaneRows.InfoContainerIcon {
                        anchors.centerIn: parent
                        icon.source: Orvane.Style.icons.Cloud.M
                        textElement.text: "Hidden caption"
                    }
                }
            }
        }
    }
}
