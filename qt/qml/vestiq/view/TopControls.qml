// The strip at the top of the player page: the file name, the verdict (which explains itself in a
// dialog, and from there in the details of its check) and the wall-clock time of the playhead at
// the left; mute, screenshot and full screen at the right. F, M and Escape belong to it too. It
// keeps the controls on screen while the check runs and while the save dialog is open.
import QtQuick
import Orvane as Orvane
import Orvane.Atoms as OrvaneAtoms
import Orvane.Controls as OrvaneControls
import Orvane.Windows as OrvaneWindows
import vestiq as Vesq

Item {
    id: topControls

    // The player facade, untyped: the bar's tests hand it a stand-in whose statuses they set at
    // will (a verdict still "Verifying...", a screenshot that failed), which the facade's
    // read-only properties do not allow.
    required property var playerCtrl
    // The root window, whose toggleFullscreen() the bar calls.
    required property OrvaneWindows.Window wnd
    // A frame is on screen. Without one there is nothing to save, so the screenshot waits for it.
    property bool hasFrame: false
    // The part of the frame on screen, in its pixels; a screenshot names it.
    property rect shownFramePart
    // The explanation of the verdict while it is open; it goes with its verdict.
    property QtObject verdictDialog: null
    // A screenshot or report waits for the file's bytes to be compared with its verdict's.
    readonly property bool savePending: topControls.playerCtrl.savePending === true
    readonly property bool shouldBeVisible: topControls.playerCtrl.badge === Vesq.verdictBadge.Verifying || fileDialog.visible
                                            || savePending

    signal inputEvent

    function openPopup(title, subtitle) {
        const dialog = messages.show(topControls, {
            "title": title,
            "subtitle": subtitle,
            "primaryButtonData": {
                "text": qsTrId("got_it_button"),
                "action": () => dialog.close()
            },
            "extraButtonData": {
                "text": qsTrId("details_button"),
                "action": () => {
                    dialog.close();
                    openDetails();
                }
            }
        });
        verdictDialog = dialog;
    }

    function openDetails() {
        detailsComponent.createObject(topControls, {
            "playerCtrl": playerCtrl,
            "wnd": wnd
        }).open();
    }

    // A name from a file on one line: a line break would push its badge over the next one.
    function oneLine(text) {
        return text.replace(/[\n\v\f\r\u0085\u2028\u2029]+/g, " ");
    }

    function takeScreenshot() {
        const proposal = playerCtrl.prepareScreenshot(shownFramePart).toString();
        // A folder proposal ends in "/", so the cut keeps the folder itself.
        fileDialog.currentFolder = fileDialog.localFileUrl(proposal.substring(0, proposal.lastIndexOf("/")));
        fileDialog.selectedFile = fileDialog.localFileUrl(proposal);
        fileDialog.open();
    }

    Behavior on opacity {
        NumberAnimation { duration: 200 }
    }

    Column {
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.top: parent.top
        anchors.topMargin: 8

        Row {
            spacing: 4

            OrvaneAtoms.BadgeLabelContained {
                id: fileNameBadge

                status: Orvane.Style.ds4.status.TRANSLUCENT
                text: fileNameMetrics.elidedText
            }

            VerdictBadge {
                id: statusBadge

                // The dialog says what was found.
                readonly property string popupTitle: statusBadge.wording.dialogTitle ?? ""
                readonly property string popupSubtitle: statusBadge.wording.dialogText ?? ""

                playerCtrl: topControls.playerCtrl
                // The verdict reads once, as the button below.
                Accessible.ignored: true

                // The verdict is a button once it explains itself; its name is the verdict, read
                // also while the check runs and spoken again when it changes.
                OrvaneControls.ButtonBase {
                    id: verdictButton

                    objectName: "verdictButton"
                    anchors.fill: parent
                    isEnabled: statusBadge.clickEnabled
                    accessibleName: statusBadge.text
                    focusRadius: 4
                    onClicked: {
                        topControls.openPopup(statusBadge.popupTitle, statusBadge.popupSubtitle);
                        // Clicked a moment before the record came, the dialog says the reason as
                        // soon as it comes.
                        const dialog = topControls.verdictDialog;
                        if (dialog) {
                            dialog.title = Qt.binding(() => statusBadge.popupTitle);
                            dialog.subtitle = Qt.binding(() => statusBadge.popupSubtitle);
                        }
                    }

                    Orvane.MouseArea {
                        isEnabled: verdictButton.isEnabled
                        onClicked: verdictButton.activate()
                    }
                }
            }
        }

        OrvaneAtoms.BadgeLabelContained {
            id: dateBadge

            status: Orvane.Style.ds4.status.TRANSLUCENT

            // While the bar is faded out the date holds still: a new second that nobody can see
            // would still draw the window once a second. Shown again, it says the playhead's time
            // at once.
            Binding on text {
                value: {
                    const timeline = topControls.playerCtrl.timelineController;
                    return timeline.timeStringByUtcTime(timeline.timestamp);
                }
                when: topControls.opacity > 0
                // The lint of Qt 6.4 knows no Binding (QtQml) and so none of its values.
                restoreMode: Binding.RestoreNone // qmllint disable unqualified
            }
        }
    }

    // A long name gives way to the verdict: the row of the two badges ends 8 short of the
    // buttons, and the name is cut with an ellipsis where it would pass that point.
    TextMetrics {
        id: fileNameMetrics

        font.family: Orvane.Style.robotoRegular.name
        font.pixelSize: Orvane.Style.ds4.text.special.BadgeRegular.size
        font.weight: Orvane.Style.ds4.text.special.BadgeRegular.weight
        elide: Text.ElideRight
        // From the column's left margin of 8 to 8 before the buttons, less the badge's 4 at each
        // side of its text, the spacing of 4 and the verdict.
        elideWidth: buttonRow.x - 8 - 8 - 8 - 4 - statusBadge.width
        text: topControls.oneLine(topControls.playerCtrl.mediaFileName)
    }

    Row {
        id: buttonRow

        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.top: parent.top
        anchors.topMargin: 8
        spacing: 4

        OrvaneControls.ButtonContainedRectMedium {
            id: muteButton

            objectName: "muteButton"
            icon: !topControls.playerCtrl.hasAudio || topControls.playerCtrl.muted ? Orvane.Style.icons.VolumeOff.M
                                                                                   : Orvane.Style.icons.Volume.M
            // One name in every language, and the state says whether sound plays: a name that
            // changed with the state would be heard as the state in some languages and as the
            // action in others.
            accessibleName: qsTrId("sound_button_name")
            isEnabled: topControls.playerCtrl.hasAudio
            Accessible.role: Accessible.CheckBox
            Accessible.checked: topControls.playerCtrl.hasAudio && !topControls.playerCtrl.muted

            onClicked: {
                topControls.playerCtrl.toggleMute();
                topControls.inputEvent();
            }
        }

        OrvaneControls.ButtonContainedRectMedium {
            id: screenshotButton

            objectName: "screenshotButton"
            icon: topControls.savePending ? "" : Orvane.Style.icons.Photo.M
            accessibleName: qsTrId("screenshot_button_name")
            isEnabled: topControls.hasFrame && !topControls.savePending

            onClicked: topControls.takeScreenshot()

            // In the icon's place while the save waits.
            Orvane.Spinner {
                anchors.centerIn: parent
                visible: topControls.savePending
                size: Orvane.Style.ds4.spinnerSize.S
                accessiblePrefix: "screenshotButton_save"
            }

            SaveFileDialog {
                id: fileDialog

                wnd: topControls.wnd
                host: topControls
                title: qsTrId("screenshot_button_name")
                nameFilters: ["Images/PNG (*.png)", "Images/JPEG (*.jpg)"]
                // The facade writes the format that the suffix names.
                keptSuffixes: ["png", "jpg", "jpeg"]

                onSaveConfirmed: file => topControls.playerCtrl.saveScreenshot(file)
                onRejected: topControls.playerCtrl.discardScreenshot()
                // The kept frame goes with the page.
                Component.onDestruction: topControls.playerCtrl.discardScreenshot()
            }
        }

        OrvaneControls.ButtonContainedRectMedium {
            id: fullscreenButton

            objectName: "fullscreenButton"
            icon: topControls.wnd.visibility === Window.FullScreen ? Orvane.Style.icons.OffFullScreen.M : Orvane.Style.icons.FullScreen.M
            accessibleName: topControls.wnd.visibility === Window.FullScreen ? qsTrId("exit_full_screen_button_name")
                                                                             : qsTrId("full_screen_button_name")

            onClicked: {
                topControls.wnd.toggleFullscreen();
                topControls.inputEvent();
            }
        }
    }

    MessageDialogs {
        id: messages
    }

    Component {
        id: detailsComponent

        Vesq.VerificationDetailsPopup {}
    }

    Connections {
        target: topControls.playerCtrl
        ignoreUnknownSignals: true

        // An explanation of an earlier verdict never stays beside a new one.
        function onVerificationStatusChanged() {
            if (topControls.verdictDialog)
                topControls.verdictDialog.close();
        }

        function onScreenshotSaveFailed(file, reason) {
            fileDialog.showSaveFailure(qsTrId("screenshot_not_saved_title"), file, reason);
        }
    }

    // F and M by their place on the keyboard, whatever the layout; also while a popup is open.
    Connections {
        target: topControls.wnd.keyEvents

        function onFKeyReleased() {
            topControls.wnd.toggleFullscreen();
            topControls.inputEvent();
        }

        function onMKeyReleased() {
            topControls.playerCtrl.toggleMute();
            topControls.inputEvent();
        }
    }

    Shortcut {
        // The lint of Qt 6.4 cannot resolve the StandardKey enumeration.
        sequences: [StandardKey.Cancel] // qmllint disable unqualified

        onActivated: {
            if (topControls.wnd.visibility === Window.FullScreen)
                topControls.wnd.showNormal();
            topControls.inputEvent();
        }
    }
}
