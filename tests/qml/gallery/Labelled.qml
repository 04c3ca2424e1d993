// An item of a gallery page with a small grey label under it.
import QtQuick
import Orvane as Orvane

Column {
    property alias label: labelText.text
    default property alias content: holder.data

    spacing: 4

    Item {
        id: holder

        width: childrenRect.width
        height: childrenRect.height
    }

    Orvane.Text {
        id: labelText

        aStyle: Orvane.Style.ds4.text.body.SRegular
        color: Orvane.Style.ds4.figure.nonessential
    }
}
