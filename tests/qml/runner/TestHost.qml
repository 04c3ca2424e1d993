// Root of every QML test file, 800 by 600, with the helpers that the tests share:
//
//     import QtQuick
//     import QtTest
//     import ZelvarTest
//
//     TestHost {
//         id: window
//         TestCase { when: windowShown; ... createTemporaryObject(component, window) ... }
//     }
//
// Parent test objects to the host, not to the TestCase (objects parented to a TestCase get no
// mouse clicks). `testHelper.expectError(text)` announces an expected console.error;
// `window.findNamed(item, name)` finds a part by its object name, `window.findItem(item,
// predicate)` any item, `window.signalSpy(target, signalName)` makes a spy that lives until
// the running test function ends, `window.grabAndKeep(item, name)` grabs what a real renderer
// drew of an item and keeps the picture among the test's artefacts,
// `window.colourDifference(a, b)` compares two colours, and `window.putOnClipboard(text)` and
// `window.clipboardText()` write and read the clipboard.
import QtQuick
import QtTest

Item {
    id: host

    width: 800
    height: 600

    // A SignalSpy on `target`'s `signalName`, made by the running test case, which destroys it
    // when the test function ends.
    function signalSpy(target, signalName) {
        return runningTestCase().createTemporaryObject(spyComponent, host, { target: target, signalName: signalName });
    }

    // The picture of `item` as drawn now, kept as `name`.png where the test keeps its artefacts
    // (ZELVAR_ARTEFACTS), if it keeps any.
    function grabAndKeep(item, name) {
        const image = runningTestCase().grabImage(item);
        // The runner's context property, which the lint cannot see.
        const path = testHelper.artefactPath(name + ".png"); // qmllint disable unqualified
        if (path !== "")
            image.save(path);
        return image;
    }

    // The largest difference of one channel (0 to 1) between two colours, such as pixels of grabs.
    function colourDifference(a, b) {
        return Math.max(Math.abs(a.r - b.r), Math.abs(a.g - b.g), Math.abs(a.b - b.b));
    }

    function runningTestCase() {
        return findItem(host, candidate => candidate.running === true && candidate.createTemporaryObject !== undefined);
    }

    // The first item of the tree under `item` (itself included, depth first) for which
    // `predicate` holds, else null.
    function findItem(item, predicate) {
        if (!item)
            return null;
        if (predicate(item))
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = findItem(item.children[i], predicate);
            if (found)
                return found;
        }
        return null;
    }

    // The first coloured rectangle under `item` that is as large as it: its plate or band.
    function plateOf(item) {
        return findItem(item, candidate => candidate !== item && candidate.color !== undefined
                        && candidate.width === item.width && candidate.height === item.height);
    }

    // The first item of the tree under `item` (itself included, depth first) whose object name
    // is `name`, else null. The library names its parts after their `accessiblePrefix`; their
    // accessible names are what a screen reader speaks, in the user's language.
    function findNamed(item, name) {
        return findItem(item, candidate => candidate.objectName === name);
    }

    function putOnClipboard(text) {
        clipboardField.text = text;
        clipboardField.selectAll();
        clipboardField.copy();
    }

    function clipboardText() {
        clipboardField.text = "";
        clipboardField.paste();
        return clipboardField.text;
    }

    // Hidden, so that it is never a Tab stop of a test.
    TextInput {
        id: clipboardField

        visible: false
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }
}
