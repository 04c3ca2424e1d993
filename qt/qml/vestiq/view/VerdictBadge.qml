// The verdict as the player page shows it: its word in the interface's language, on the colour of
// its tone. The player page's top bar makes it a button once there is a verdict to explain; the
// unsupported-file screen shows it beside what the back end could not play.
import QtQuick
import Orvane as Orvane
import Orvane.Atoms as OrvaneAtoms
import vestiq as Vesq

OrvaneAtoms.BadgeLabelContained {
    id: badge

    // The player facade, untyped: the top bar's tests hand it a stand-in whose verdict they set
    // at will.
    required property var playerCtrl
    // There is a verdict, which explains itself.
    property bool clickEnabled: false
    // The verdict's words come from the facade, which has them from the verdict's record once it
    // has come.
    readonly property var wording: badge.playerCtrl.wordedVerdict

    text: badge.wording.word ?? ""

    // One state for each badge of the facade.
    states: [
        State {
            name: "Tampered"
            when: badge.playerCtrl.badge === Vesq.verdictBadge.Tampered

            PropertyChanges {
                target: badge
                status: Orvane.Style.ds4.status.ATTENTION
                clickEnabled: true
            }
        },
        State {
            name: "Verified"
            when: badge.playerCtrl.badge === Vesq.verdictBadge.Verified

            PropertyChanges {
                target: badge
                status: Orvane.Style.ds4.status.DEFAULT
                clickEnabled: true
            }
        },
        State {
            name: "InProgress"
            when: badge.playerCtrl.badge === Vesq.verdictBadge.Verifying

            PropertyChanges {
                target: badge
                status: Orvane.Style.ds4.status.SECONDARY
                clickEnabled: false
            }
        }
    ]
}
