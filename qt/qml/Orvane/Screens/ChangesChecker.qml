// Tells a page whether the values being edited differ from those it started with: the page
// binds `listeningValues` to a list of the edited values and emits `changeInitialValues()` to
// take the current values as the new starting point. Values are compared as JSON text.
import QtQuick

Item {
    id: changesChecker

    readonly property bool hasChanges: JSON.stringify(listeningValues) !== JSON.stringify(initialValues)
    property var initialValues: []
    property var listeningValues: []

    signal changeInitialValues

    // A deep copy, so that later changes inside the listened objects do not reach it.
    onChangeInitialValues: initialValues = JSON.parse(JSON.stringify(listeningValues))

    Component.onCompleted: changeInitialValues()
}
