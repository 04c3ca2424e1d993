// Tells a page whether the values being edited differ from those it started with: the page
// binds `listeningValues` to a list of the edited values and emits `changeInitialValues()` to
// take the current values as the new starting point. Values are compared as JSON text; values
// that have none (undefined, or objects that refer to each other) always count as a change.
import QtQuick

Item {
    id: changesChecker

    readonly property bool hasChanges: {
        const current = serialized(listeningValues);
        return current === null || current !== serialized(initialValues);
    }
    property var initialValues: []
    property var listeningValues: []

    signal changeInitialValues

    // The JSON text of `value`, or null when it has none.
    function serialized(value) {
        try {
            return JSON.stringify(value) ?? null;
        } catch (error) {
            return null;
        }
    }

    // A deep copy, so that later changes inside the listened objects do not reach it.
    onChangeInitialValues: {
        const current = serialized(listeningValues);
        initialValues = current === null ? undefined : JSON.parse(current);
    }

    Component.onCompleted: changeInitialValues()
}
