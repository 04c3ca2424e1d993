// The header type of a page: its items stacked at full width, with `spacing` between them and
// under them; 0 high while empty.
import QtQuick

Item {
    id: headerScreenItem

    default property alias data: column.data
    property int spacing: 1

    width: parent ? parent.width : 0
    height: column.height !== 0 ? column.height + spacing : 0

    Column {
        id: column

        width: parent.width
        spacing: headerScreenItem.spacing
    }
}
