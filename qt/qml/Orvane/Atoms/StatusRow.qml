// A full-width strip in a status colour with one line of dark text centred on it; shown only
// while it has a text, and clickable where `interactive`.
import QtQuick
import Orvane as Orvane

Rectangle {
    id: statusRow

    property string text: ""
    property int status: Orvane.Style.ds4.status.DEFAULT
    property bool interactive: false
    property bool isEnabled: true
    // Accepted for its users; the strip draws no icon, and isIconVisible only narrows the text.
    property url icon
    property bool isIconVisible: false
    property var accessiblePrefix: ""
    property var __version__: 4.9

    signal clicked

    color: {
        switch (status) {
        case Orvane.Style.ds4.status.WARNING:
            return Orvane.Style.ds4.figure.warningContrast;
        case Orvane.Style.ds4.status.ATTENTION:
            return Orvane.Style.ds4.figure.attention;
        case Orvane.Style.ds4.status.INFO:
            return Orvane.Style.ds4.special.human;
        default:
            return Orvane.Style.ds4.figure.contrast;
        }
    }
    width: parent ? parent.width : 0
    height: statusRowText.height
    opacity: isEnabled ? 1 : Orvane.Style.disabledOpacity
    visible: text !== ""
    objectName: accessiblePrefix + "_status_row_area"

    Accessible.role: Accessible.Grouping
    Accessible.onPressAction: {
        if (interactive)
            clicked();
    }

    Item {
        anchors.fill: parent
        anchors.margins: 16

        Row {
            anchors.centerIn: parent
            height: parent.height
            spacing: 4

            Orvane.Text {
                id: statusRowText

                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, Math.min(fakeText.width, statusRow.width - 32 - (statusRow.isIconVisible ? parent.spacing : 0)))
                color: Orvane.Style.ds4.figure.inverted
                hasElide: true
                wrapMode: Text.NoWrap
                horizontalAlignment: Text.AlignHCenter
                text: statusRow.text
                accessiblePrefix: statusRow.accessiblePrefix + "_status_row"
            }

            // Measures the text's one-line width; never drawn, it takes no room.
            Orvane.Text {
                id: fakeText

                visible: false
                text: statusRow.text
            }
        }
    }

    Orvane.MouseArea {
        isEnabled: statusRow.interactive && statusRow.isEnabled
        onClicked: statusRow.clicked()
    }
}
