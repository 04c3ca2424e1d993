// The one type that a page container accepts as its header: items stacked 1 pixel apart.
import QtQuick

Column {
    width: parent ? parent.width : 0
    spacing: 1
}
