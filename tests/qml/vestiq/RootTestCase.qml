// A test case on the application's root window, opened as the start-up code opens it: the root
// document with its initial file and version, shown and active. Parts are found by their type,
// text or accessible name.
import QtQuick
import QtTest

TestCase {
    when: windowShown

    // How long a file that the player writes on a thread of its own (a screenshot, a report) may
    // take to appear: a fraction of a second on a quiet machine, over five seconds on one with no
    // idle processor. Waiting longer costs nothing but on a failure.
    readonly property int fileWrittenMs: 30000

    // The root with `initialFile` = file (a URL, or "" for a start without a file).
    function openRoot(file) {
        const component = Qt.createComponent("qrc:/qt/qml/vestiq/main.qml");
        verify(component.status === Component.Ready, component.errorString());
        const root = createTemporaryObject(component, null, { initialFile: file, applicationVersion: "1.0" });
        root.requestActivate();
        tryCompare(root, "active", true);
        return root;
    }

    function screenLoader(root) {
        return window.findItem(root.contentItem, item => item.objectName === "mainLoader");
    }

    // The root opened on a fixture, once the player page shows the file's verdict.
    function openPlayer(fixture, verdict) {
        const root = openRoot(testHelper.fixtureUrl(fixture));
        tryCompare(screenLoader(root), "state", "player", 10000);
        tryCompare(root.playerCtrl, "verificationStatus", verdict, 10000);
        return root;
    }

    // Like the host's findItem, over every object that items hold (`data`), not only their visual
    // children.
    function findObject(object, predicate) {
        if (predicate(object))
            return object;
        const data = object.data ?? [];
        for (let i = 0; i < data.length; ++i) {
            const found = findObject(data[i], predicate);
            if (found)
                return found;
        }
        return null;
    }

    function findFileDialog(item) {
        return findObject(item, object => object.fileMode !== undefined);
    }

    function findText(item, text) {
        return window.findItem(item, candidate => candidate.text === text && candidate.Accessible.role === Accessible.Paragraph);
    }

    // The bar button that shows `icon`.
    function findButton(item, icon) {
        return window.findItem(item, candidate => candidate.icon !== undefined && candidate.isActive !== undefined
                               && candidate.icon.toString() === icon.toString());
    }
}
