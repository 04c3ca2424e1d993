// The page that asks for a video: an illustration, a heading, a description and a button that
// opens the file dialog for MP4 files and hands the chosen file to the player facade. The welcome
// and unsupported-file screens are this page with their own texts and illustration; the
// unsupported-file screen adds the verdict of a file that verifies but cannot be played.
import QtQuick
import QtQuick.Layouts
import Orvane as Orvane
import Orvane.Atoms as OrvaneAtoms
import Orvane.Components.Rows as OrvaneRows
import Orvane.Containers as OrvaneContainers
import Orvane.Controls as OrvaneControls
import Orvane.Screens as OrvaneScreens
import Orvane.Windows as OrvaneWindows
import vestiq as Vesq

OrvaneScreens.ScreenItemResponsive {
    id: screen

    required property string iconSource
    required property int illustrationKind
    required property string titleText
    required property string descriptionText
    required property string buttonText
    required property Vesq.PlayerController playerCtrl
    required property OrvaneWindows.Window wnd
    // Shown under the texts while set.
    property Component extraContent: null

    color: Orvane.Style.ds4.bg.base

    Column {
        Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
        width: 375
        spacing: 24

        OrvaneAtoms.PlugImageCircle {
            icon: screen.iconSource
            illustrationKind: screen.illustrationKind
        }

        OrvaneContainers.SectionSpace {
            width: 375
            anchors.horizontalCenter: parent.horizontalCenter

            OrvaneRows.HeadingCenterSmall {
                text: screen.titleText
            }

            OrvaneRows.BodyCenter {
                status: Orvane.Style.ds4.status.NOT_IMPORTANT
                text: screen.descriptionText
            }
        }

        Loader {
            anchors.horizontalCenter: parent.horizontalCenter
            // No room is kept for nothing.
            visible: screen.extraContent !== null
            sourceComponent: screen.extraContent
        }

        OrvaneControls.ButtonContained {
            width: 320
            anchors.horizontalCenter: parent.horizontalCenter
            text: screen.buttonText

            onClicked: fileDialog.open()

            OpenVideoDialog {
                id: fileDialog

                playerCtrl: screen.playerCtrl
                wnd: screen.wnd
            }
        }
    }
}
