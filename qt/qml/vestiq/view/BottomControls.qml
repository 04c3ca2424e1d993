// The player page's control strip: play and pause, the jumps to fragment boundaries and the
// playback speed with its option sheet at the left, device information and help at the right; and
// the playback keys: Space, Left and Right, the digits 1 to 8 for the speeds, comma and period for
// the jumps. It keeps the controls on screen while the speed sheet is open.
import QtQuick
import QtQml.Models
import Orvane as Orvane
import Orvane.Controls as OrvaneControls
import Orvane.Modals as OrvaneModals
import Orvane.Windows as OrvaneWindows
import vestiq

Item {
    id: bottomControls

    // The player facade, untyped: the bar's tests hand it a stand-in whose state they set at will
    // (playing, the speed) and that records the jumps asked for, which the facade's read-only
    // properties do not allow.
    required property var playerCtrl
    required property OrvaneWindows.Window wnd
    readonly property bool shouldBeVisible: speedSheetAction.opened
    // The speeds of the sheet, in order; the digit keys 1 to 8 choose them too.
    readonly property var speeds: [0.5, 1, 1.5, 2, 4, 8, 16, 32]

    signal inputEvent

    // 1 reads 1X, 1.5 reads 1.5X.
    function speedText(speed) {
        return (Number.isInteger(speed) ? speed.toString() : speed.toFixed(1)) + "X";
    }

    // A second request within the double-click interval while playing walks back from the last
    // jump's target, not from the playhead, which has moved on meanwhile.
    function prevButtonJump() {
        const force = jumpButtonTimer.running && playerCtrl.playing;
        playerCtrl.timelineController.jumpPrev(force);
        jumpButtonTimer.restart();
        inputEvent();
    }

    function nextJump() {
        playerCtrl.timelineController.jumpNext();
        inputEvent();
    }

    Behavior on opacity {
        NumberAnimation { duration: 200 }
    }

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        spacing: 4

        OrvaneControls.ButtonContainedRectMedium {
            id: playPauseButton

            objectName: "playPauseButton"
            icon: bottomControls.playerCtrl.playing ? Orvane.Style.icons.Pause.M : Orvane.Style.icons.Start.M
            accessibleName: bottomControls.playerCtrl.playing ? qsTrId("pause_button_name") : qsTrId("play_button_name")

            onClicked: {
                bottomControls.playerCtrl.togglePlay();
                bottomControls.inputEvent();
            }
        }

        OrvaneControls.ButtonContainedRectMedium {
            id: prevButton

            objectName: "prevButton"
            icon: Orvane.Style.icons.Prev.M
            accessibleName: qsTrId("previous_fragment_button_name")
            isEnabled: !!bottomControls.playerCtrl.timelineController
                       && bottomControls.playerCtrl.timelineController.prevJumpEnabled

            onClicked: bottomControls.prevButtonJump()

            Timer {
                id: jumpButtonTimer

                // Application.styleHints arrives with Qt 6.5.
                interval: Qt.styleHints.mouseDoubleClickInterval
            }
        }

        OrvaneControls.ButtonContainedRectMedium {
            id: nextButton

            objectName: "nextButton"
            icon: Orvane.Style.icons.Next.M
            accessibleName: qsTrId("next_fragment_button_name")
            isEnabled: !!bottomControls.playerCtrl.timelineController
                       && bottomControls.playerCtrl.timelineController.nextJumpEnabled

            onClicked: bottomControls.nextJump()
        }

        OrvaneControls.ButtonContainedRectMedium {
            id: speedButton

            objectName: "speedButton"
            text: bottomControls.speedText(bottomControls.playerCtrl.playbackSpeed)
            accessibleName: qsTrId("video_playback_speed") + " " + text

            onClicked: speedSheetAction.open()

            OrvaneModals.SheetAction {
                id: speedSheetAction

                title: qsTrId("video_playback_speed")
                x: 0
                y: -(height + 1)
                options: bottomControls.speeds.map(speed => ({
                            "text": speed === 1 ? qsTrId("normal_speed") : speed + "x",
                            // "Normal" says its speed too.
                            "accessibleName": speed === 1 ? qsTrId("normal_speed") + " " + speed + "x" : speed + "x",
                            "value": speed,
                            "isSelected": bottomControls.playerCtrl.playbackSpeed === speed
                        }))

                onOptionSelected: index => bottomControls.playerCtrl.setPlaybackSpeed(options[index].value)
            }
        }
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        spacing: 4

        OrvaneControls.ButtonContainedRectMedium {
            id: deviceInfoButton

            objectName: "deviceInfoButton"
            icon: Orvane.Style.icons.Info.M
            accessibleName: qsTrId("information")
            isEnabled: bottomControls.playerCtrl.deviceInfoReady

            // The popup shows the information as it is now; it does not follow later changes.
            onClicked: {
                const popup = deviceInfoPopupComponent.createObject(bottomControls, {
                    "deviceInfo": bottomControls.playerCtrl.getDeviceInfo(),
                    "verificationRecord": bottomControls.playerCtrl.verificationRecord
                });
                popup.open();
                bottomControls.inputEvent();
            }

            Component {
                id: deviceInfoPopupComponent

                DeviceInfoPopup {}
            }
        }

        OrvaneControls.ButtonContainedRectMedium {
            id: questionsButton

            objectName: "helpButton"
            icon: Orvane.Style.icons.Question.M
            accessibleName: qsTrId("help")

            onClicked: {
                const popup = helpPopupComponent.createObject(bottomControls);
                popup.open();
                bottomControls.inputEvent();
            }

            Component {
                id: helpPopupComponent

                HelpPopup {}
            }
        }
    }

    // The speed keys act at every key repeat, even with the speed already set.
    Instantiator {
        model: bottomControls.speeds

        // The lint of Qt 6.4 takes this document's ids in a delegate for unqualified names.
        // qmllint disable unqualified
        delegate: Shortcut {
            required property int index
            required property real modelData

            sequence: String(index + 1)
            onActivated: bottomControls.playerCtrl.setPlaybackSpeed(modelData)
        }
        // qmllint enable unqualified
    }

    Shortcut {
        sequence: "Space"
        autoRepeat: false

        onActivated: {
            bottomControls.playerCtrl.togglePlay();
            bottomControls.inputEvent();
        }
    }

    Shortcut {
        sequence: "Right"

        onActivated: {
            bottomControls.playerCtrl.advancePosition(5);
            bottomControls.inputEvent();
        }
    }

    Shortcut {
        sequence: "Left"

        onActivated: {
            bottomControls.playerCtrl.advancePosition(-5);
            bottomControls.inputEvent();
        }
    }

    // Comma and period by their place on the keyboard, at every press and repeat, also while a
    // popup is open or the buttons are disabled.
    Connections {
        target: bottomControls.wnd.keyEvents

        function onCommaKeyPressed() {
            bottomControls.prevButtonJump();
        }

        function onPeriodKeyPressed() {
            bottomControls.nextJump();
        }
    }
}
