// Not a step: pushing it is reported, and it is shown all the same.
import QtQuick

Rectangle {
    width: parent ? parent.width : 0
    height: 100
}
