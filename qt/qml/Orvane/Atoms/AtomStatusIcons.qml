// A wrapping line of small coloured status icons followed by a short grey text. Hidden, and 0
// high, without icons and text.
import QtQuick
import Orvane as Orvane

Item {
    id: atom

    property var __version__: 4.9
    property var accessiblePrefix: ""
    property alias endText: endTextItem
    property bool isEnabled: true
    // Entries { source, color }; a new array rebuilds the icons, edits of the old one do not.
    property var model: []
    property string text: ""

    visible: (model && model.length > 0) || text !== ""
    width: parent ? parent.width : 0
    height: visible ? flow.height + 4 : 0
    objectName: accessiblePrefix + "_atom_status_icons_area"

    Accessible.role: Accessible.Grouping

    Flow {
        id: flow

        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        spacing: 8

        Repeater {
            model: atom.model

            // The lint of Qt 6.4 takes this document's ids in a delegate for unqualified names.
            // qmllint disable unqualified
            Orvane.Icon {
                required property var modelData
                // "…/Check-S.svg" → "check"; an entry without a picture has no name.
                readonly property var name_of_icon: {
                    const source = String(modelData.source ?? "");
                    return source.slice(source.lastIndexOf("/") + 1).slice(0, -6).toLowerCase();
                }

                source: modelData.source ?? ""
                color: modelData.color ? modelData.color : Orvane.Style.ds4.figure.interactive
                iconSize: Orvane.Style.ds4.iconSize.S
                isEnabled: atom.isEnabled
                accessiblePrefix: atom.accessiblePrefix + "_" + name_of_icon
            }
            // qmllint enable unqualified
        }

        // One icon row high: its 20-pixel line stands centred, level with the icons.
        Orvane.Text {
            id: endTextItem

            height: 16
            color: Orvane.Style.ds4.figure.secondary
            text: atom.text
            accessiblePrefix: atom.accessiblePrefix + "_atom_status_icons_end"
        }
    }
}
