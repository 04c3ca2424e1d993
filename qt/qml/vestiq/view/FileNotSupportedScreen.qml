// The screen of a file that cannot be played or carries no signature. A signed export that the
// media back end cannot play (a codec no installed decoder plays, sound without a picture) still
// has its verdict: the screen shows it as the player page does, with its details, and says why the
// back end cannot play the file where it would say that the file may be broken. A path that names
// nothing, or a file that cannot be opened, is not blamed either: the screen gives the system's
// reason.
import QtQuick
import Orvane as Orvane
import Orvane.Controls as OrvaneControls
import vestiq as Vesq

VideoUploadScreen {
    id: unsupported

    iconSource: Orvane.Style.illustrations.Error.XL
    illustrationKind: Orvane.Style.ds4.illustrationKind.ATTENTION
    titleText: qsTrId("file_type_not_support")
    descriptionText: qsTrId("select_another_text")
    buttonText: qsTrId("select_another_button")
    extraContent: unsupported.playerCtrl.playbackProblem === Vesq.playbackProblem.None ? null : verdictComponent

    // The lint of Qt 6.4 takes this document's ids in a component for unqualified names.
    // qmllint disable unqualified
    Component {
        id: verdictComponent

        Row {
            spacing: 8

            VerdictBadge {
                id: verdict

                anchors.verticalCenter: parent.verticalCenter
                playerCtrl: unsupported.playerCtrl
            }

            OrvaneControls.ButtonTextRect {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("details_button")
                // The details come with the verdict's record.
                isEnabled: verdict.clickEnabled

                onClicked: detailsComponent.createObject(unsupported, {
                    "playerCtrl": unsupported.playerCtrl,
                    "wnd": unsupported.wnd
                }).open()
            }
        }
    }
    // qmllint enable unqualified

    Component {
        id: detailsComponent

        Vesq.VerificationDetailsPopup {}
    }

    // One state for each reason the back end gives, and one for a file that could not be opened.
    states: [
        State {
            name: "CannotOpen"
            when: unsupported.playerCtrl.openFailure !== ""

            PropertyChanges {
                target: unsupported
                descriptionText: unsupported.playerCtrl.openFailure
            }
        },
        State {
            name: "NoVideoTrack"
            when: unsupported.playerCtrl.playbackProblem === Vesq.playbackProblem.NoVideoTrack

            PropertyChanges {
                target: unsupported
                descriptionText: qsTrId("unplayable_no_video_track")
            }
        },
        State {
            name: "UndecodableVideo"
            when: unsupported.playerCtrl.playbackProblem === Vesq.playbackProblem.UndecodableVideo

            PropertyChanges {
                target: unsupported
                descriptionText: qsTrId("unplayable_undecodable_video")
            }
        },
        State {
            name: "BackEndFailed"
            when: unsupported.playerCtrl.playbackProblem === Vesq.playbackProblem.BackEndFailed

            PropertyChanges {
                target: unsupported
                descriptionText: qsTrId("unplayable_back_end_failed")
            }
        },
        State {
            name: "BackEndStillBusy"
            when: unsupported.playerCtrl.playbackProblem === Vesq.playbackProblem.BackEndStillBusy

            PropertyChanges {
                target: unsupported
                descriptionText: qsTrId("unplayable_back_end_still_busy")
            }
        }
    ]
}
