import QtQuick
import QtTest
import Orvane.Controls as OrvaneControls
import ZelvarTest

// A pad placed by a host that declares no `ptzSidebar`: the preset sheet saves through the pad's
// own store.
TestHost {
    id: window

    QtObject {
        id: cameraStore

        property bool canPantilt: true
        property bool canFocus: true
        property bool haveHomePosition: true
        property var calls: []

        function pantilt(x, y) {}
        function stop() {}
        function goHome() {}
        function saveHome() { calls = calls.concat(["saveHome"]); }
    }

    Component {
        id: padComponent
        OrvaneControls.PtzExtended {
            width: 300
            store: cameraStore
        }
    }

    TestCase {
        name: "PtzExtendedWithoutSidebar"
        when: windowShown

        function test_preset_sheet_saves_through_the_pad_store() {
            failOnWarning(/.*/);
            const pad = createTemporaryObject(padComponent, window, { y: 100 });
            const sheet = Array.from(pad.children).find(child => child.presetSheet !== undefined).presetSheet;
            sheet.open();
            tryCompare(sheet, "opened", true);
            mouseClick(window.findNamed(sheet.contentItem, "_sheet_action_option_0_area"));
            tryCompare(cameraStore, "calls", ["saveHome"]);
        }
    }
}
