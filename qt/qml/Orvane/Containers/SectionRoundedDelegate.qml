// A column that rounds its own top corners as the first of a group and its bottom corners as
// the last, for rows that are delegates of a list and so cannot share one rounded block.
import QtQuick
import QtQuick.Effects
import Orvane as Orvane

Column {
    id: delegate

    property bool isFirst: false
    property bool isLast: false

    width: parent ? parent.width : 0
    layer.enabled: isFirst || isLast
    // The lint of Qt 6.4 takes this document's ids in a component for unqualified names.
    // qmllint disable unqualified
    layer.effect: MultiEffect {
        maskEnabled: true
        maskSource: cornersMask
    }
    // qmllint enable unqualified

    // The rounded rectangle reaches past every edge that stays square; the layer keeps only
    // what lies within the item, so only the flagged edges' corners are rounded.
    Item {
        id: cornersMask

        width: delegate.width
        height: delegate.height
        visible: false
        layer.enabled: true

        Rectangle {
            objectName: "cornersShape"
            y: delegate.isFirst ? 0 : -Orvane.Style.rounding
            width: parent.width
            height: parent.height - y + (delegate.isLast ? 0 : Orvane.Style.rounding)
            radius: Orvane.Style.rounding
        }
    }
}
