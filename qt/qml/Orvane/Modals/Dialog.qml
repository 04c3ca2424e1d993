// The message dialog: a centred heading and description over one filled and up to two outlined
// full-width buttons, each described by { text, status, action }. A click runs the button's
// action and nothing more: an action that is to dismiss the dialog calls close(). Being a popup
// frame, the dialog closes on Escape only and destroys itself once closed.
import QtQuick
import Orvane as Orvane
import Orvane.Components.Rows as OrvaneRows
import Orvane.Containers as OrvaneContainers
import Orvane.Controls as OrvaneControls
import Orvane.Screens as OrvaneScreens

OrvaneScreens.ScreenItemPopupSmall {
    id: dialog

    // The heading, in place of the frame's title of the current step (the dialog has no steps);
    // the frame names the dialog by it for a screen reader.
    title: "Title"
    property string subtitle: "Subtitle"
    property var primaryButtonData: ({ text: "title", status: Orvane.Style.ds4.status.DEFAULT, action: () => {} })
    property var extraButtonData: ({ text: "", status: Orvane.Style.ds4.status.DEFAULT, action: () => {} })
    property var secondaryButtonData: ({ text: "", status: Orvane.Style.ds4.status.DEFAULT, action: () => {} })

    // The buttons know the attention colour and the interactive one; every other status is the
    // latter.
    function buttonStatus(data) {
        const status = data?.status;
        return status === Orvane.Style.ds4.status.ATTENTION ? status : Orvane.Style.ds4.status.DEFAULT;
    }

    // A data object replaces the default whole, so its action may be missing.
    function runAction(data) {
        if (typeof data?.action === "function")
            data.action();
    }

    accessiblePrefix: "dialog_popup"
    width: 500
    height: content.contentHeight

    OrvaneContainers.ContainerContent {
        id: content

        accessiblePrefix: dialog.accessiblePrefix

        OrvaneContainers.SectionRegular {
            OrvaneRows.HeadingCenterSmall {
                text: dialog.title
                accessiblePrefix: dialog.accessiblePrefix + "_title"
            }

            OrvaneRows.BodyCenter {
                text: dialog.subtitle
                status: Orvane.Style.ds4.status.SECONDARY
                accessiblePrefix: dialog.accessiblePrefix + "_description"
            }
        }

        OrvaneContainers.SectionSpace {
            OrvaneControls.ButtonContained {
                width: parent.width
                text: dialog.primaryButtonData?.text ?? ""
                status: dialog.buttonStatus(dialog.primaryButtonData)
                accessiblePrefix: dialog.accessiblePrefix + "_first"
                onClicked: dialog.runAction(dialog.primaryButtonData)
            }

            OrvaneControls.ButtonOutlined {
                width: parent.width
                text: dialog.extraButtonData?.text ?? ""
                visible: text !== ""
                accessiblePrefix: dialog.accessiblePrefix + "_second"
                onClicked: dialog.runAction(dialog.extraButtonData)
            }

            OrvaneControls.ButtonOutlined {
                width: parent.width
                text: dialog.secondaryButtonData?.text ?? ""
                status: dialog.buttonStatus(dialog.secondaryButtonData)
                visible: text !== ""
                accessiblePrefix: dialog.accessiblePrefix + "_third"
                onClicked: dialog.runAction(dialog.secondaryButtonData)
            }
        }
    }
}
