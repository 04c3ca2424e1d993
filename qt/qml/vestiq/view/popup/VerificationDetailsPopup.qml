// What was checked for the verdict shown, built like the device information: the verdict and its
// reason in plain words; what the signature covers and what it does not; who signed and the
// issuer the player trusts; the file, whose digest shows once all its bytes are read; and when the
// check was made. Long values can be selected with the pointer and copied; every value is a Tab
// stop from which Ctrl+C copies it. "Save report" keeps the record as a PDF with its JSON beside it.
// The popup follows the facade's record, and closes when the verdict is withdrawn: a record never
// stays beside a later verdict.
import QtQuick
import Orvane as Orvane
import Orvane.Bars as OrvaneBars
import Orvane.Components.Rows as OrvaneRows
import Orvane.Containers as OrvaneContainers
import Orvane.Controls as OrvaneControls
import Orvane.Screens as OrvaneScreens
import Orvane.Windows as OrvaneWindows
import vestiq as Vesq

OrvaneScreens.ScreenItemPopupSmall {
    id: popup

    required property Vesq.PlayerController playerCtrl
    // The root window, whose key signals keep still while the save dialog is open.
    required property OrvaneWindows.Window wnd
    // The record as `--verify --json` writes it; empty for the moment between the verdict and its
    // record.
    readonly property var record: playerCtrl.verificationRecord
    readonly property bool hasRecord: record.verdict !== undefined
    readonly property var signature: record.signature ?? null
    readonly property var signer: record.signer ?? null
    // The verdict and its reason as the badge and its dialog say them, and the two device IDs.
    readonly property var wording: playerCtrl.wordedVerdict
    readonly property var unsignedContents: ({
            "device-box": qsTrId("unsigned_device_box"),
            "rest-of-meta": qsTrId("unsigned_rest_of_meta"),
            "after-meta": qsTrId("unsigned_after_meta")
        })

    // "1024–2047": the first and the last byte.
    function rangeText(range) {
        return range.offset + "\u2013" + (range.offset + range.length - 1);
    }

    // "2024-03-15 10:00:00.000 UTC" from the record's "2024-03-15T10:00:00.000Z".
    function timeText(time) {
        return time ? time.replace("T", " ").replace("Z", " UTC") : Orvane.Style.empty;
    }

    function notCoveredText() {
        const parts = popup.signature?.unsignedParts ?? [];
        if (parts.length === 0)
            return qsTrId("nothing_unsigned");
        return parts.map(part => rangeText(part) + ": " + (unsignedContents[part.content] ?? part.holds)).join("\n");
    }

    function showSaveDialog() {
        const proposal = playerCtrl.reportProposal().toString();
        reportDialog.currentFolder = proposal.substring(0, proposal.lastIndexOf("/"));
        reportDialog.selectedFile = proposal;
        reportDialog.open();
    }

    accessiblePrefix: "verification_details_popup"
    title: qsTrId("verification_details")

    OrvaneContainers.ContainerContent {
        anchors.fill: parent
        accessiblePrefix: popup.accessiblePrefix

        // The lint of Qt 6.4 takes this document's ids in a component for unqualified names.
        // qmllint disable unqualified
        header: OrvaneContainers.HeaderContainer {
            OrvaneBars.NavBarDesktop {
                accessiblePrefix: popup.accessiblePrefix + "_header"
                title: popup.title
                rightFirstIcon: Orvane.Style.icons.Cross.M
                rightFirstIconName: qsTrId("close_button_name")

                onRightFirstIconClicked: popup.close()
            }
        }
        // qmllint enable unqualified

        // Below the rows, always in view. It waits for the file's digest: a report without it
        // would pass for the whole check.
        // qmllint disable unqualified
        footer: OrvaneContainers.FooterContainer {
            OrvaneControls.ButtonContained {
                width: parent.width
                visible: popup.hasRecord
                text: qsTrId("save_report_button")
                isLoading: !popup.playerCtrl.verificationRecordComplete || popup.playerCtrl.savePending
                accessiblePrefix: popup.accessiblePrefix + "_save_report"

                onClicked: {
                    if (!isLoading)
                        popup.showSaveDialog();
                }
            }
        }
        // qmllint enable unqualified

        // The record follows its verdict at once; until then there is nothing to show.
        Orvane.Spinner {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !popup.hasRecord
            accessiblePrefix: popup.accessiblePrefix + "_record"
        }

        OrvaneContainers.SectionRounded {
            visible: popup.hasRecord

            OrvaneRows.InfoTitleSecondary {
                isCopyable: true
                title: qsTrId("verdict_title")
                subtitle: popup.wording.word ?? ""
                status: popup.wording.tone === "good" ? Orvane.Style.ds4.status.DEFAULT : Orvane.Style.ds4.status.ATTENTION
            }

            OrvaneRows.InfoTitleSecondary {
                isCopyable: true
                title: qsTrId("verdict_reason")
                subtitle: popup.wording.reason ?? ""
            }

            // Only where a change of the file could go unseen: the verdict then holds for less.
            OrvaneRows.InfoTitleSecondary {
                accessiblePrefix: popup.accessiblePrefix + "_watch"
                visible: (popup.wording.watch ?? "") !== ""
                isCopyable: true
                title: qsTrId("watch_title")
                subtitle: popup.wording.watch ?? ""
                status: Orvane.Style.ds4.status.ATTENTION
            }
        }

        OrvaneContainers.SectionRounded {
            visible: popup.signature !== null

            // qmllint disable unqualified
            header: OrvaneRows.TitleLeftAlign {
                accessiblePrefix: popup.accessiblePrefix + "_signature"
                title: qsTrId("signature_section")
            }
            // qmllint enable unqualified

            OrvaneRows.InfoTitleSecondary {
                isCopyable: true
                title: qsTrId("signed_bytes")
                subtitle: (popup.signature?.signedRanges ?? []).map(popup.rangeText).join("\n")
            }

            OrvaneRows.InfoTitleSecondary {
                isCopyable: true
                title: qsTrId("not_signed_parts")
                subtitle: popup.notCoveredText()
                status: (popup.signature?.unsignedParts ?? []).length > 0 ? Orvane.Style.ds4.status.WARNING
                                                                           : Orvane.Style.ds4.status.DEFAULT
            }

            OrvaneRows.InfoTitleSecondary {
                isCopyable: true
                title: qsTrId("signed_digest")
                subtitle: popup.signature?.signedDigest ?? Orvane.Style.empty
                subtitleSelectable: true
            }
        }

        OrvaneContainers.SectionRounded {
            visible: popup.signer !== null

            // qmllint disable unqualified
            header: OrvaneRows.TitleLeftAlign {
                accessiblePrefix: popup.accessiblePrefix + "_signer"
                title: qsTrId("signer_section")
            }
            // qmllint enable unqualified

            // The file's device ID beside the name the certificate gives: another device shows
            // both, and is marked.
            OrvaneRows.InfoTitleSecondary {
                isCopyable: true
                title: qsTrId("device_id")
                subtitle: popup.wording.deviceId || Orvane.Style.empty
                subtitleSelectable: true
                status: popup.wording.namesDevice === false ? Orvane.Style.ds4.status.ATTENTION
                                                            : Orvane.Style.ds4.status.DEFAULT
            }

            OrvaneRows.InfoTitleSecondary {
                isCopyable: true
                title: qsTrId("certificate_common_name")
                subtitle: popup.wording.certificateName || Orvane.Style.empty
                subtitleSelectable: true
                status: popup.wording.namesDevice === false ? Orvane.Style.ds4.status.ATTENTION
                                                            : Orvane.Style.ds4.status.DEFAULT
            }

            // Who the certificate says issued it, and whether the built-in issuer's key verified
            // that: an issuer that copied the built-in issuer's name shows its own key identifier
            // beside a "No".
            OrvaneRows.InfoTitleSecondary {
                isCopyable: true
                title: qsTrId("issuer_name_title")
                subtitle: popup.signer?.issuer ?? ""
                subtitleSelectable: true
            }

            OrvaneRows.InfoTitleSecondary {
                isCopyable: true
                title: qsTrId("authority_key_id_title")
                subtitle: popup.signer?.authorityKeyId ?? qsTrId("none_text")
                subtitleSelectable: true
            }

            OrvaneRows.InfoTitleSecondary {
                readonly property var verified: popup.signer?.issuedByBuiltInIssuer ?? null

                isCopyable: true
                title: qsTrId("builtin_issuer_verified_title")
                subtitle: verified === null ? qsTrId("not_checked") : verified ? qsTrId("yes_text") : qsTrId("no_text")
                status: verified === false ? Orvane.Style.ds4.status.ATTENTION : Orvane.Style.ds4.status.DEFAULT
            }

            OrvaneRows.InfoTitleSecondary {
                isCopyable: true
                title: qsTrId("serial_number")
                subtitle: popup.signer?.serialNumber ?? ""
                subtitleSelectable: true
            }

            OrvaneRows.InfoTitleSecondary {
                isCopyable: true
                title: qsTrId("fingerprint_sha256")
                subtitle: popup.signer?.sha256 ?? ""
                subtitleSelectable: true
            }

            OrvaneRows.InfoTitleSecondary {
                isCopyable: true
                title: qsTrId("certificate_validity")
                subtitle: popup.timeText(popup.signer?.notBefore) + " \u2013 " + popup.timeText(popup.signer?.notAfter)
            }

            // Known only where the recording has times; the verdict does not depend on it.
            OrvaneRows.InfoTitleSecondary {
                readonly property var within: popup.signer?.recordingWithinValidity ?? null

                visible: within !== null
                isCopyable: true
                title: qsTrId("recording_within_validity")
                subtitle: within ? qsTrId("yes_text") : qsTrId("no_text")
                status: within ? Orvane.Style.ds4.status.DEFAULT : Orvane.Style.ds4.status.WARNING
            }
        }

        OrvaneContainers.SectionRounded {
            visible: popup.hasRecord

            // qmllint disable unqualified
            header: OrvaneRows.TitleLeftAlign {
                accessiblePrefix: popup.accessiblePrefix + "_issuer"
                title: qsTrId("issuer_section")
            }
            // qmllint enable unqualified

            OrvaneRows.InfoTitleSecondary {
                isCopyable: true
                title: qsTrId("name_title")
                subtitle: popup.record.builtInIssuer?.subject ?? ""
            }

            OrvaneRows.InfoTitleSecondary {
                isCopyable: true
                title: qsTrId("key_identifier_title")
                subtitle: popup.record.builtInIssuer?.keyId ?? qsTrId("none_text")
                subtitleSelectable: true
            }

            OrvaneRows.InfoTitleSecondary {
                isCopyable: true
                title: qsTrId("fingerprint_sha256")
                subtitle: popup.record.builtInIssuer?.sha256 ?? ""
                subtitleSelectable: true
            }
        }

        OrvaneContainers.SectionRounded {
            visible: popup.hasRecord

            // qmllint disable unqualified
            header: OrvaneRows.TitleLeftAlign {
                accessiblePrefix: popup.accessiblePrefix + "_file"
                title: qsTrId("file_section")
            }
            // qmllint enable unqualified

            OrvaneRows.InfoTitleSecondary {
                isCopyable: true
                title: qsTrId("name_title")
                subtitle: popup.record.file?.name ?? ""
                subtitleSelectable: true
            }

            OrvaneRows.InfoTitleSecondary {
                isCopyable: true
                title: qsTrId("file_size")
                subtitle: popup.record.file?.size ?? Orvane.Style.empty
            }

            // Read after the verdict, which does not wait for it: a spinner until then.
            OrvaneRows.InfoTitleSecondary {
                id: fileDigestRow

                readonly property bool pending: !popup.playerCtrl.verificationRecordComplete

                isCopyable: true
                title: qsTrId("sha256_title")
                subtitle: pending ? "" : popup.record.file?.sha256 ?? Orvane.Style.empty
                subtitleSelectable: true
                trailingItem: pending ? fileDigestSpinner : null

                Orvane.Spinner {
                    id: fileDigestSpinner

                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    size: Orvane.Style.ds4.spinnerSize.M
                    visible: fileDigestRow.pending
                    accessiblePrefix: popup.accessiblePrefix + "_file_digest"
                }
            }

            OrvaneRows.InfoTitleSecondary {
                isCopyable: true
                title: qsTrId("checked_at")
                subtitle: popup.timeText(popup.record.player?.checkedAt)
            }
        }
    }

    Vesq.SaveFileDialog {
        id: reportDialog

        wnd: popup.wnd
        host: popup.contentItem
        parentWindow: popup.wnd
        title: qsTrId("save_report_button")
        nameFilters: ["PDF (*.pdf)"]
        keptSuffixes: ["pdf"]
        writtenFiles: file => popup.playerCtrl.reportFiles(file)

        onSaveConfirmed: file => popup.playerCtrl.saveReport(file)
    }

    Connections {
        target: popup.playerCtrl

        function onVerificationStatusChanged() {
            popup.close();
        }

        function onReportSaveFailed(file, reason) {
            reportDialog.showSaveFailure(qsTrId("report_not_saved_title"), file, reason);
        }
    }
}
