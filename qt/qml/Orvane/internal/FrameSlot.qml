// The header or footer slot of a frame: loads the frame's component across the frame's width at
// its top edge, or at its bottom edge with `atBottom`. Given a `requiredType`, an item of another
// type is unloaded at once with `typeError` on the console, and `refused` follows.
import QtQuick

Loader {
    id: slot

    property bool atBottom: false
    // The loader takes no explicit height: a loader writes that height into its item, which would
    // cut the item's own height binding. Frames read the item's height instead.
    readonly property real itemHeight: item ? item.height : 0
    property var requiredType: null
    property string typeError: ""

    signal refused

    anchors.left: parent.left
    anchors.right: parent.right
    anchors.top: atBottom ? undefined : parent.top
    anchors.bottom: atBottom ? parent.bottom : undefined

    onLoaded: {
        if (!requiredType || !item || item instanceof requiredType)
            return;
        sourceComponent = null;
        console.error("qrc :: ERROR :: " + typeError);
        refused();
    }
}
